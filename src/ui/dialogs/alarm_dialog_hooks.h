#pragma once

#include <QString>

namespace vesk {

// What the alarm window and the inhibit-restart dialog write outside
// themselves: the main window's status text, the sensor's log, the all-events file.
class alarm_dialog_hooks {
public:
    virtual ~alarm_dialog_hooks() = default;
    virtual void append_status_text(const QString& text) = 0;  // whole lines, CR LF included
    virtual void status_caret_to_end() = 0;
    virtual void write_log_comment(int sensor, const QString& text) = 0;
    virtual void write_event(const QString& text) = 0;
};

} // namespace vesk
