/*
 * Stands in for the screen, event-line and status-evaluation hooks that the frame receiver and the
 * link watchdog call, and records each call as one text line in calls, so a test can compare the
 * exact sequence. Setting throw_on_log_comment makes write_log_comment throw after it has recorded
 * its line, so callers can be tested against a failing log. count tallies the recorded calls that
 * begin with a given prefix.
 */
#pragma once

#include "acquisition/link_view.h"
#include "acquisition/status_sink.h"
#include "core/event_sink.h"

#include <QStringList>

#include <stdexcept>

// What the receiver and the watchdog do outside themselves (the screen, the
// event lines, the status evaluation), every call as one line, in order.
class recording_link_hooks : public vesk::link_view, public vesk::event_sink, public vesk::status_sink {
public:
    QStringList calls;
    bool throw_on_log_comment = false;

    void set_status_panel_text(const QString& text) override { calls << "panel " + text; }
    void hide_polar_channels(int sensor) override { calls << QStringLiteral("polar %1").arg(sensor); }
    void zero_value_displays(int sensor) override { calls << QStringLiteral("displays %1").arg(sensor); }
    void status_leds_off(int sensor) override { calls << QStringLiteral("leds %1").arg(sensor); }
    void append_status_text(const QString& line) override { calls << "status " + line; }
    void cap_status_text() override { calls << QStringLiteral("cap"); }
    void status_caret_to_end() override { calls << QStringLiteral("caret"); }
    void write_log_comment(int sensor, const QString& text) override
    {
        calls << QStringLiteral("comment %1 ").arg(sensor) + text;
        // The line is recorded before the throw, so a test sees the attempt even when it fails.
        if (throw_on_log_comment)
            throw std::runtime_error("log file gone");
    }
    void write_event(const QString& text) override { calls << "event " + text; }
    void eval_sensor_status(int sensor) override { calls << QStringLiteral("eval %1").arg(sensor); }

    int count(const QString& prefix) const
    {
        int n = 0;
        for (const QString& c : calls)
            n += c.startsWith(prefix);
        return n;
    }
};
