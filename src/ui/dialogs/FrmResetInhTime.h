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
class FrmResetInhTime : public QDialog {
    Q_OBJECT
public:
    explicit FrmResetInhTime(inhibit_restart_deps deps, QWidget* owner = nullptr);

    void CmdDo_Click();
    QPushButton* CmdDo() const { return CmdDo_; }
    QPushButton* CmdCancel() const { return CmdCancel_; }

private:
    inhibit_restart_deps deps_;
    QPushButton* CmdDo_ = nullptr;
    QPushButton* CmdCancel_ = nullptr;
};

// main_window.Lbl_alminhibit_DblClick: the restart dialog for the label's sensor,
// shown modally; returns the dialog's result.
int Lbl_alminhibit_DblClick(int index, const inhibit_restart_deps& deps, QWidget* owner = nullptr);

} // namespace vesk
