/*
 * An in-memory event_sink whose public fields keep every status line, log comment and event in
 * arrival order, and count the cap and caret calls, so a test can compare exactly what the code
 * under test reported.
 */
#pragma once

#include "core/event_sink.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace vesk::test {

// Records the event lines as they arrive.
class fake_event_sink : public event_sink {
public:
    void append_status_text(const QString& text) override { status_lines << text; }
    // Only the number of calls is kept; no status text is changed.
    void cap_status_text() override { ++caps; }
    void status_caret_to_end() override { ++caret_moves; }
    void write_log_comment(int sensor, const QString& text) override { comments.emplace_back(sensor, text); }
    void write_event(const QString& text) override { events << text; }

    QStringList status_lines;
    int caps = 0;
    int caret_moves = 0;
    std::vector<std::pair<int, QString>> comments;
    QStringList events;
};

} // namespace vesk::test
