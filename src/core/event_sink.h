#pragma once

#include <QString>

namespace vesk {

class clock;
class contained_steps;

// The main window's status text as the event lines reach it. The view owns
// the text: how much of it it keeps, and where its caret stands.
class status_lines {
public:
    virtual ~status_lines() = default;
    // One whole line, CR LF included.
    virtual void append_status_text(const QString& line) = 0;
    // Drops the oldest text beyond what the view keeps.
    virtual void cap_status_text() = 0;
    virtual void status_caret_to_end() = 0;
};

// The one sink of every module that writes event lines: the status text, the
// sensor's log (a comment) and the all-events file.
class event_sink : public status_lines {
public:
    virtual void write_log_comment(int sensor, const QString& text) = 0;
    // text is "mm-dd-yyyy;hh:mm:ss;" + the event
    virtual void write_event(const QString& text) = 0;
};

// An event's lines, stamped with one reading of the clock.
struct stamped_event {
    QString status_line; // "mm-dd-yyyy hh:mm:ss " + text + CR LF
    QString event_line;  // "mm-dd-yyyy;hh:mm:ss;" + the all-events text
};

// event_text replaces text in the all-events line where the two differ.
stamped_event stamp_event(const clock& clk, const QString& text, const QString& event_text = QString());

// An event three ways: the status text, the sensor's log (a null comment
// writes none) and the all-events file. Each write is a step of its own: a
// failing log must not keep the event from the other two.
void write_event_lines(event_sink& sink, const clock& clk, contained_steps& steps, const QString& text, int sensor = -1,
                       const QString& comment = QString(), const QString& event_text = QString());

} // namespace vesk
