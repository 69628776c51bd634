#pragma once

#include <QString>

namespace vesk {

// The sensor panel as the status evaluation sets it; sensors are indexes 0..3.
class status_view {
public:
    virtual ~status_view() = default;
    virtual void set_led_alarm(int sensor, bool on) = 0;
    virtual void set_led_prealarm(int sensor, bool on) = 0;
    virtual void set_led_ready(int sensor, bool on) = 0;
    // inhibit_label and inhibit_time_label (with the time left) in place of the relay names
    virtual void show_inhibit_display(int sensor, const QString& time_left) = 0;
    // relay1_label and relay2_label back, the inhibit labels hidden
    virtual void show_relay_names(int sensor) = 0;
};

} // namespace vesk
