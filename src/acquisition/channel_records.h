#pragma once

#include <QString>

namespace vesk {

// The files a channel start or stop writes to: the sensor's log and the
// all-events file.
class channel_records {
public:
    virtual ~channel_records() = default;
    // Writes "Measure Stopped" and closes the log when one is open.
    virtual void closelog(int sensor) = 0;
    // text is date;time;event
    virtual void write_event(const QString& text) = 0;
};

} // namespace vesk
