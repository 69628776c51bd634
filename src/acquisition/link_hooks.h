#pragma once

#include <QString>

namespace vesk {

// What the frame receiver and the link watchdog do to the screen and to the
// other modules. The main window implements it; tests record the calls.
class link_hooks {
public:
    virtual ~link_hooks() = default;

    // first panel of the status bar
    virtual void set_status_panel_text(const QString& text) = 0;
    // polar plot channels 1 and 2 (thermosignal, angular acceleration), shown
    // again with the next completed profile
    virtual void hide_polar_channels(int sensor) = 0;
    // speed gauge, speed digits, thermosignal and thermovoltage displays to 0
    virtual void zero_value_displays(int sensor) = 0;
    // alarm, pre-alarm and ready LEDs
    virtual void status_leds_off(int sensor) = 0;

    // appends one event line (with its CR LF) to the status text
    virtual void append_status_text(const QString& line) = 0;
    virtual void write_log_comment(int sensor, const QString& text) = 0;
    virtual void write_event(const QString& text) = 0;
    virtual void eval_sensor_status(int sensor) = 0;
};

} // namespace vesk
