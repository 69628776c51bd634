#pragma once

#include "acquisition/profile_sink.h"
#include "core/contained_steps.h"
#include "core/model.h"
#include "ui/logic/polar_plots.h"
#include "ui/logic/profile_consumers.h"
#include "ui/logic/window_state.h"

namespace vesk {

// Draws each completed cycle profile into its sensor's polar plot and hands
// it on to the diagram windows and the Modbus export. Never throws: the
// caller writes the profile's log record right after.
class polar_profiles final : public profile_sink {
public:
    static constexpr int kRefChannel = 0;
    static constexpr int kThermoChannel = 1;
    static constexpr int kAngleChannel = 2;
    static constexpr double kRefRadius = 30;
    // Both axes of every polar plot.
    static constexpr double kAxisMin = -65;
    static constexpr double kAxisSpan = 130;

    polar_profiles(const model& m, profile_copies& copies, const window_state& w, polar_plots& plots,
                   const profile_consumers& consumers);

    void disp_thermosignal(int sensor) override;
    void disp_angle_acc(int sensor) override;
    void draw_ref_circles();

private:
    struct profile_kind;
    void display(int sensor, const profile_kind& kind);

    const model& m_;
    profile_copies& copies_;
    const window_state& w_;
    polar_plots& plots_;
    profile_consumers consumers_;
    failure_log failures_;
};

} // namespace vesk
