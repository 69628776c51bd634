#pragma once

#include "acquisition/speed_range.h"
#include "core/contained_steps.h"
#include "core/sensor_rec.h"

#include <QString>

#include <array>
#include <cstdint>

namespace vesk {

struct model;
class panel_display;

// Pushes each running sensor's live values into its panel on every tick of
// the chart-update timer. Reads the records only.
class live_display {
public:
    live_display(const model& m, const std::array<panel_display*, kSensorCount>& panels);

    void update_charts();
    // Every chart learns the update period (upd_periode) its points come at.
    void apply_update_period();
    void display_values(int sensor);

private:
    void chart_point(contained_steps& steps, int sensor, panel_display& p);

    const model& m_;
    std::array<panel_display*, kSensorCount> panels_;
    failure_log failures_;
};

} // namespace vesk
