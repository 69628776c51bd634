#pragma once

#include <QString>

namespace vesk {

// What the link watchdog shows when a sensor falls silent. The main window
// implements it; tests record the calls.
class link_view {
public:
    virtual ~link_view() = default;

    // first panel of the status bar
    virtual void set_status_panel_text(const QString& text) = 0;
    // polar plot channels 1 and 2 (thermosignal, angular acceleration), shown
    // again with the next completed profile
    virtual void hide_polar_channels(int sensor) = 0;
    // speed gauge, speed digits, thermosignal and thermovoltage displays to 0
    virtual void zero_value_displays(int sensor) = 0;
    // alarm, pre-alarm and ready LEDs
    virtual void status_leds_off(int sensor) = 0;
};

} // namespace vesk
