#pragma once

#include "core/model.h"
#include "platform/clock.h"
#include "platform/sound.h"
#include "ui/dialogs/FrmAlert.h"
#include "ui/dialogs/alarm_dialog_hooks.h"

#include <QPointer>
#include <QString>

#include <chrono>

class QWidget;

namespace vesk {

// Loads FrmAlert afresh for each new main alarm and passes the rows to the
// window that is open: the main window's side of the alarm-window calls of
// the status evaluation.
class alert_presenter {
public:
    alert_presenter(model& m, const clock& clk, alarm_dialog_hooks& hooks, sound& snd, QString sound_file,
                    QWidget* owner = nullptr, std::chrono::milliseconds blink = FrmAlert::kBlinkInterval);

    void show_alarm_window();
    void show_alarm_row(int sensor);
    void set_alarm_row_text(int sensor, const QString& text);

    FrmAlert* window() const { return window_; }

private:
    FrmAlert& open_window();

    model& m_;
    const clock& clk_;
    alarm_dialog_hooks& hooks_;
    sound& sound_;
    QString sound_file_;
    QWidget* owner_;
    std::chrono::milliseconds blink_;
    QPointer<FrmAlert> window_;
};

} // namespace vesk
