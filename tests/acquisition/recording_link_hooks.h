#pragma once

#include "acquisition/link_hooks.h"

#include <QStringList>

// Records every call as one line, in order.
class recording_link_hooks : public vesk::link_hooks {
public:
    QStringList calls;
    bool throw_on_log_comment = false;

    void set_status_panel_text(const QString& text) override { calls << "panel " + text; }
    void hide_polar_channels(int sensor) override { calls << QStringLiteral("polar %1").arg(sensor); }
    void zero_value_displays(int sensor) override { calls << QStringLiteral("displays %1").arg(sensor); }
    void status_leds_off(int sensor) override { calls << QStringLiteral("leds %1").arg(sensor); }
    void append_status_text(const QString& line) override { calls << "status " + line; }
    void write_log_comment(int sensor, const QString& text) override
    {
        calls << QStringLiteral("comment %1 ").arg(sensor) + text;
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
