#pragma once

#include <QString>

namespace vesk {

// Everything the status evaluation does outside the data model: the main
// window's status text, the sensor panel, the logs and the alarm window.
// The main window implements it; sensors are indexes 0..3.
class status_hooks {
public:
    virtual ~status_hooks() = default;

    // Text_status
    virtual int status_text_length() const = 0;
    virtual void keep_status_text_tail(int chars) = 0;
    virtual void append_status_text(const QString& text) = 0;  // whole lines, CR LF included
    virtual void status_caret_to_end() = 0;

    // records: the sensor's log and the all-events file
    virtual void write_log_comment(int sensor, const QString& text) = 0;
    virtual void write_event(const QString& text) = 0;

    // sensor panel
    virtual void set_led_alarm(int sensor, bool on) = 0;
    virtual void set_led_prealarm(int sensor, bool on) = 0;
    virtual void set_led_ready(int sensor, bool on) = 0;
    // Lbl_alminhibit and Lbl_inhtime (with the time left) in place of the relay names
    virtual void show_inhibit_display(int sensor, const QString& time_left) = 0;
    // Lbl_alm1 and lbl_alm2 back, the inhibit labels hidden
    virtual void show_relay_names(int sensor) = 0;

    // diagram windows, hidden (still loaded) before the alarm window shows
    virtual void hide_frmbarpic() = 0;
    virtual void hide_Frmbarpic2() = 0;
    virtual void hide_frmdetailedpic() = 0;

    // FrmAlert: a fresh, non-modal window; its rows lbl_inst(i) / lbl_inst1(i)
    virtual void show_alarm_window() = 0;
    virtual void show_alarm_row(int sensor) = 0;
    virtual void set_alarm_row_text(int sensor, const QString& text) = 0;
};

} // namespace vesk
