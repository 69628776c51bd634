#pragma once

#include <QString>

#include <cstdint>

namespace vesk {

// The record lines of a sensor's log. Each kind keeps the number of the frame
// type that produces it, as the log writer's callers have always passed it.
enum class record_kind : std::int16_t {
    measurement = 1,    // a value frame: REC1
    thermo_profile = 3, // a complete thermosignal profile: REC2
    speed_profile = 4,  // a complete speed profile: REC3
};

// What the frame decoder writes into a sensor's log. Sensors are indexes 0..3.
class record_sink {
public:
    virtual ~record_sink() = default;
    // Opens the log that a channel start requested, with its header.
    virtual void createlog(int sensor) = 0;
    // Any other kind writes nothing.
    virtual void write_log_record(int sensor, record_kind kind) = 0;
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
