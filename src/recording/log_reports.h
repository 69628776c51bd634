#pragma once

#include <QString>

namespace vesk {

// Where the log writer tells the operator that a sensor's log cannot be
// written, and that it can be again.
class log_reports {
public:
    virtual ~log_reports() = default;
    // The first failure of a run of failures, and the recovery: a status
    // line, the status bar and the all-events file.
    virtual void log_event(const QString& text) = 0;
    // The failure again while the run lasts, and a failure and recovery soon
    // after the last recovery: the status bar only.
    virtual void log_status(const QString& text) = 0;
};

} // namespace vesk
