#pragma once

#include "acquisition/alarm_window.h"
#include "acquisition/status_sink.h"
#include "acquisition/status_view.h"
#include "core/contained_steps.h"
#include "core/event_sink.h"
#include "core/model.h"
#include "platform/clock.h"

#include <array>

namespace vesk {

// Turns a sensor's error word, alarm word and alarm-inhibit state into event
// lines (status text, log comment, all-events file), LEDs, the inhibit display
// and the main-alarm window.
class status_evaluation : public status_sink {
public:
    status_evaluation(const model& m, const clock& clk, event_sink& events, status_view& view, alarm_window& alarm);

    void eval_sensor_status(int sensor) override;

    // The sensor's alarm-window row is filled for the current main alarm.
    bool alarm_shown(int sensor) const;

private:
    void main_alarm(contained_steps& steps, int sensor);

    const model& m_;
    const clock& clk_;
    event_sink& events_;
    status_view& view_;
    alarm_window& alarm_;
    std::array<bool, kSensorCount> alarm_shown_{};
    // Per sensor, which status conditions were last seen holding: each edge is reported once.
    std::array<std::array<bool, kStatusConditions>, kSensorCount> evt_flags_{};
    failure_log failures_;
};

} // namespace vesk
