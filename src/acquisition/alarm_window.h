#pragma once

#include <QString>

namespace vesk {

// FrmAlert as the status evaluation raises it: a fresh, non-modal window and
// its rows lbl_inst(i) / lbl_inst1(i).
class alarm_window {
public:
    virtual ~alarm_window() = default;
    virtual void show_alarm_window() = 0;
    virtual void show_alarm_row(int sensor) = 0;
    virtual void set_alarm_row_text(int sensor, const QString& text) = 0;
};

} // namespace vesk
