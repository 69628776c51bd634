#pragma once

#include "acquisition/status_hooks.h"
#include "core/contained_steps.h"
#include "core/model.h"
#include "platform/clock.h"

#include <array>

namespace vesk {

// Turns a sensor's error word, alarm word and alarm-inhibit state into event
// lines (status text, log comment, all-events file), LEDs, the inhibit display
// and the main-alarm window. Edge flags live in sensor_rec::evt_flags.
class status_evaluation {
public:
    static constexpr int kStatusTextCap = 60000;

    status_evaluation(model& m, const clock& clk, status_hooks& hooks);

    // Called after each status frame, when a silent sensor is heard again and
    // when a connected one falls silent.
    void eval_sensor_status(int sensor);

    // The sensor's alarm-window row is filled for the current main alarm.
    bool alarm_shown(int sensor) const;

private:
    void emit_lines(contained_steps& steps, int sensor, const QString& status_text, const QString& comment,
                    const QString& event_text);
    void main_alarm(contained_steps& steps, int sensor);
    void show_alert(contained_steps& steps);

    model& m_;
    const clock& clk_;
    status_hooks& hooks_;
    std::array<bool, kSensorCount> alarm_shown_{};
    failure_log failures_;
};

} // namespace vesk
