#pragma once

#include <QString>

namespace vesk {

// Everything the frame decoder does outside the sensor records: the log
// writers, the live display and the status evaluation. Any call may throw;
// the decoder finishes its own bookkeeping first and then passes the error on.
class decoder_hooks {
public:
    virtual ~decoder_hooks() = default;

    // kind is the frame type with a leading blank: " 1", " 3" or " 4".
    virtual void write_log_record(int sensor, const QString& kind) = 0;
    virtual void write_log_note(int sensor, const QString& text) = 0;
    virtual void createlog(int sensor) = 0;

    // A completed thermosignal (type 3) or speed (type 4) profile.
    virtual void disp_thermosignal(int sensor) = 0;
    virtual void disp_angle_acc(int sensor) = 0;

    virtual void eval_sensor_status(int sensor) = 0;

    // The first panel of the main window's status bar.
    virtual void clear_status_panel() = 0;

    // The sensor's speed gauge: the ends of its first (green) and second
    // (yellow) colour section, and its scale.
    virtual void set_speed_gauge_first_section_end(int sensor, double end) = 0;
    virtual void set_speed_gauge_second_section_end(int sensor, double end) = 0;
    virtual void set_speed_gauge_range(int sensor, double maximum, int major_ticks) = 0;
};

} // namespace vesk
