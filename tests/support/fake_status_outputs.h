/*
 * A single test double stands in for the event sink, the status view and the alarm window, and
 * turns each call into a public field that a test reads back afterwards. Status text, caps and
 * caret moves go into strings and counters. Log comments and events go into lists in call order,
 * and LED, inhibit and alarm-row state go into per-sensor arrays. The hook members let a test run
 * code during a call, or redirect the alarm window calls. main_alarm_raised fills the hidden list
 * and opens the window, which then decides whether later raises change anything.
 */
#pragma once

#include "acquisition/alarm_window.h"
#include "acquisition/status_view.h"
#include "core/event_sink.h"
#include "core/model.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <utility>
#include <vector>

namespace vesk::test {

// Records what the status evaluation does; the alarm window part behaves like
// the program's (the open diagram windows hidden, then alert_window loaded: flag
// set, rows hidden, all only while no alarm window is open) unless a test
// forwards it.
class fake_status_outputs : public event_sink, public status_view, public alarm_window {
public:
    void append_status_text(const QString& text) override
    {
        status_text += text;
        // status_text joins every piece, while status_lines keeps each append as one entry, so
        // caps can be matched against a count of appends.
        status_lines << text;
    }
    void cap_status_text() override
    {
        ++caps;
        // Two appends followed by a cap store 2 here, so a test can check at which point the text
        // was capped.
        lines_before_cap << status_lines.size();
    }
    void status_caret_to_end() override { ++caret_moves; }

    void write_log_comment(int sensor, const QString& text) override
    {
        // The hook runs before the comment is stored, so a hook that throws leaves comments
        // without it.
        if (on_comment)
            on_comment();
        comments.emplace_back(sensor, text);
    }
    void write_event(const QString& text) override
    {
        // The event is stored before its hook runs, so the hook already finds it in events.
        events << text;
        if (on_event)
            on_event();
    }

    // sensor indexes an array of kSensorCount entries, so it must lie below kSensorCount here and
    // in each per-sensor call.
    void set_led_alarm(int sensor, bool on) override { led_alarm[sensor] = on; }
    void set_led_prealarm(int sensor, bool on) override { led_prealarm[sensor] = on; }
    void set_led_ready(int sensor, bool on) override { led_ready[sensor] = on; }
    void show_inhibit_display(int sensor, const QString& time_left) override
    {
        inhibit_shown[sensor] = true;
        inhibit_time[sensor] = time_left;
    }
    // Only the flag goes back; inhibit_time keeps the last time shown.
    void show_relay_names(int sensor) override { inhibit_shown[sensor] = false; }

    void main_alarm_raised() override
    {
        ++main_alarms;
        // A forwarded raise is still counted in main_alarms, but none of the window imitation
        // below runs.
        if (forward_raised) {
            forward_raised();
            return;
        }
        // A raise while the window is open changes nothing more: no new hidden names, no further
        // show, rows kept as they are.
        if (alarm_window_open)
            return;
        if (barpic_open)
            hidden << QStringLiteral("frmbarpic");
        if (barpic2_open)
            hidden << QStringLiteral("Frmbarpic2");
        if (detail_open)
            hidden << QStringLiteral("frmdetailedpic");
        ++alarm_window_shows;
        alarm_window_open = true;
        // Opening clears every row, so only rows shown after this raise count as visible.
        row_visible.fill(false);
    }
    void show_alarm_row(int sensor) override
    {
        // Unlike forward_raised, the forwarded call does not replace the recording: the row is
        // marked visible as well.
        if (forward_row)
            forward_row(sensor);
        row_visible[sensor] = true;
    }
    void set_alarm_row_text(int sensor, const QString& text) override
    {
        if (forward_row_text)
            forward_row_text(sensor, text);
        row_text[sensor] = text;
    }

    QString status_text;
    QStringList status_lines;
    int caps = 0;
    QList<qsizetype> lines_before_cap; // how many status lines each cap found
    int caret_moves = 0;
    std::vector<std::pair<int, QString>> comments;
    QStringList events;
    std::array<bool, kSensorCount> led_alarm{}, led_prealarm{}, led_ready{}, inhibit_shown{}, row_visible{};
    std::array<QString, kSensorCount> inhibit_time, row_text;
    QStringList hidden;
    int main_alarms = 0;
    int alarm_window_shows = 0;
    // the windows the fake alarm window finds open
    bool alarm_window_open = false;
    bool barpic_open = false;
    bool barpic2_open = false;
    bool detail_open = false;

    std::function<void()> on_comment; // may throw or re-enter
    std::function<void()> on_event;
    std::function<void()> forward_raised;
    std::function<void(int)> forward_row;
    std::function<void(int, const QString&)> forward_row_text;

private:
};

} // namespace vesk::test
