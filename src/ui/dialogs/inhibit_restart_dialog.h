#pragma once

#include "core/event_sink.h"
#include "core/model.h"
#include "platform/clock.h"
#include "platform/message_box.h"
#include "ui/logic/window_state.h"

#include <QDialog>

#include <functional>

class QPushButton;

namespace vesk {

// send_command(command, sensor): frames and writes an Evaluator command;
// false when it did not go out.
using command_sender = std::function<bool(const QString& command, int sensor)>;

struct inhibit_restart_deps {
    const model& m;
    window_state& windows;
    const clock& clk;
    event_sink& events;
    message_box& box;
    command_sender send_command;
};

// Restarts the alarm-inhibit time of the sensor inh_reset_sensor (modal).
class inhibit_restart_dialog : public QDialog {
    Q_OBJECT
public:
    explicit inhibit_restart_dialog(inhibit_restart_deps deps, QWidget* owner = nullptr);

    void restart_inhibit_time();
    QPushButton* restart_button() const { return restart_button_; }
    QPushButton* cancel_button() const { return cancel_button_; }

private:
    inhibit_restart_deps deps_;
    QPushButton* restart_button_ = nullptr;
    QPushButton* cancel_button_ = nullptr;
};

// main_window.show_inhibit_restart_dialog: the restart dialog for the label's sensor,
// shown modally; returns the dialog's result.
int show_inhibit_restart_dialog(int index, const inhibit_restart_deps& deps, QWidget* owner = nullptr);

} // namespace vesk
