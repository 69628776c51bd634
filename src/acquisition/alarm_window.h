#pragma once

#include <QString>

namespace vesk {

// alert_window as the status evaluation raises it: told that a main alarm rose,
// it is there for the rows lbl_inst(i) / lbl_inst1(i) that follow.
class alarm_window {
public:
    virtual ~alarm_window() = default;
    // A sensor's main alarm rose; whether a window opens for it is the window's affair.
    virtual void main_alarm_raised() = 0;
    virtual void show_alarm_row(int sensor) = 0;
    virtual void set_alarm_row_text(int sensor, const QString& text) = 0;
};

} // namespace vesk
