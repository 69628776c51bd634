#pragma once

#include "acquisition/alarm_window.h"
#include "core/event_sink.h"
#include "platform/clock.h"
#include "platform/sound.h"
#include "ui/dialogs/alert_window.h"
#include "ui/dialogs/diagram_windows.h"
#include "ui/logic/window_state.h"

#include <QPointer>
#include <QString>

#include <chrono>

class QWidget;

namespace vesk {

// Loads alert_window afresh for a main alarm that finds no alarm window open,
// after hiding the open diagram windows so they do not cover it, and passes
// the rows to the window that is open: the alarm-window calls of the status
// evaluation.
class alert_presenter final : public alarm_window {
public:
    alert_presenter(window_state& m, const clock& clk, event_sink& events, sound& snd, diagram_windows& diagrams,
                    QString sound_file, QWidget* owner = nullptr,
                    std::chrono::milliseconds blink = alert_window::kBlinkInterval);

    // A window that fails to hide keeps neither the others from hiding nor
    // the alarm window from showing; its failure is passed on afterwards.
    void main_alarm_raised() override;
    void show_alarm_row(int sensor) override;
    void set_alarm_row_text(int sensor, const QString& text) override;

    alert_window* window() const { return window_; }

private:
    void show_alarm_window();
    alert_window& open_window();

    window_state& m_;
    const clock& clk_;
    event_sink& events_;
    sound& sound_;
    diagram_windows& diagrams_;
    QString sound_file_;
    QWidget* owner_;
    std::chrono::milliseconds blink_;
    QPointer<alert_window> window_;
};

} // namespace vesk
