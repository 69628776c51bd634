#pragma once

#include "acquisition/link_view.h"
#include "acquisition/status_sink.h"
#include "core/event_sink.h"

namespace vesk {

// What the receiver and the watchdog reach outside themselves, doing nothing,
// so a benchmark times the receiving alone.
class null_link_hooks : public link_view, public event_sink, public status_sink {
public:
    void set_status_panel_text(const QString&) override {}
    void hide_polar_channels(int) override {}
    void zero_value_displays(int) override {}
    void status_leds_off(int) override {}
    void append_status_text(const QString&) override {}
    void cap_status_text() override {}
    void status_caret_to_end() override {}
    void write_log_comment(int, const QString&) override {}
    void write_event(const QString&) override {}
    void eval_sensor_status(int) override {}
};

} // namespace vesk
