#pragma once

#include "acquisition/link_hooks.h"

namespace vesk {

// Link hooks that do nothing, so a benchmark times the receiving alone.
class null_link_hooks : public link_hooks {
public:
    void set_status_panel_text(const QString&) override {}
    void hide_polar_channels(int) override {}
    void zero_value_displays(int) override {}
    void status_leds_off(int) override {}
    void append_status_text(const QString&) override {}
    void write_log_comment(int, const QString&) override {}
    void write_event(const QString&) override {}
    void eval_sensor_status(int) override {}
};

} // namespace vesk
