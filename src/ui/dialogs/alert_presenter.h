#pragma once

#include "acquisition/alarm_window.h"
#include "core/event_sink.h"
#include "core/model.h"
#include "platform/clock.h"
#include "platform/sound.h"
#include "ui/dialogs/FrmAlert.h"

#include <QPointer>
#include <QString>

#include <chrono>

class QWidget;

namespace vesk {

// Loads FrmAlert afresh for each new main alarm and passes the rows to the
// window that is open: the alarm-window calls of the status evaluation.
class alert_presenter final : public alarm_window {
public:
    alert_presenter(model& m, const clock& clk, event_sink& events, sound& snd, QString sound_file,
                    QWidget* owner = nullptr, std::chrono::milliseconds blink = FrmAlert::kBlinkInterval);

    void show_alarm_window() override;
    void show_alarm_row(int sensor) override;
    void set_alarm_row_text(int sensor, const QString& text) override;

    FrmAlert* window() const { return window_; }

private:
    FrmAlert& open_window();

    model& m_;
    const clock& clk_;
    event_sink& events_;
    sound& sound_;
    QString sound_file_;
    QWidget* owner_;
    std::chrono::milliseconds blink_;
    QPointer<FrmAlert> window_;
};

} // namespace vesk
