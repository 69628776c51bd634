#pragma once

#include "core/sensor_rec.h"
#include "platform/interval_timer.h"
#include "ui/logic/view_options_view.h"

#include <array>
#include <cstdint>

namespace vesk {

struct settings_data;
class message_box;
class settings_store;

// Any value but 0 shows the effective thermosignal.
thermo_look thermo_look_for(std::int16_t th_dig_val);
// The span of a time-resolution caption in days; 0 for an unknown caption.
double time_span_days(const QString& caption);

// Pausing a strip chart (ended by a click or after ten minutes), the time
// span of all charts, and the Tsig/Teff switch of a panel.
class view_options {
public:
    static constexpr int kResumeTicks = 10;
    static constexpr int kPauseTickMs = 60000;

    // boxes: where a failed save of the thermosignal switch is reported.
    view_options(settings_data& m, settings_store& settings, view_options_view& view, message_box& boxes);

    void pause_or_resume_chart(int chart);
    void pause_tick(int chart);
    void choose_time_span(int option);
    void switch_thermo_look(int panel); // Label4_DblClick

    std::int16_t pause_count(int chart) const { return pause_count_.at(chart); }
    const interval_timer& pause_timer(int chart) const { return pause_timers_.at(chart); }

private:
    settings_data& m_;
    settings_store& settings_;
    view_options_view& view_;
    message_box& boxes_;
    std::array<interval_timer, kSensorCount> pause_timers_;
    std::array<std::int16_t, kSensorCount> pause_count_{};
};

} // namespace vesk
