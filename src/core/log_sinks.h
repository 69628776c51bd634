#pragma once

#include <QString>

namespace vesk {

// What the frame decoder writes into a sensor's log. Sensors are indexes 0..3.
class record_sink {
public:
    virtual ~record_sink() = default;
    // Opens the log that a channel start requested, with its header.
    virtual void createlog(int sensor) = 0;
    // kind is the frame type with a leading blank: " 1", " 3" or " 4".
    virtual void write_log_record(int sensor, const QString& kind) = 0;
    virtual void write_log_note(int sensor, const QString& text) = 0;
};

// What a channel stop does to the sensor's log.
class log_closer {
public:
    virtual ~log_closer() = default;
    // Writes "Measure Stopped" and closes the log when one is open.
    virtual void closelog(int sensor) = 0;
};

} // namespace vesk
