#pragma once

#include "ui/dialogs/frmselectprint.h"

class QWidget;

namespace vesk {

struct model;
class clock;
class evaluator_commands;
class event_sink;
class message_box;
class settings_store;

// Builds each window the operator asks for when asked, with what it needs,
// modal over the main window; the program connects the main window's
// requests to these.
class window_openers {
public:
    window_openers(model& m, settings_store& settings, const clock& clk, message_box& boxes, event_sink& events,
                   evaluator_commands& commands, QWidget& owner);

    // Setup > Setup password: frmpwd.
    void setup_passwd_Click();
    // A double-click on "Alarm inhibit!" of sensor index: FrmResetInhTime.
    void Lbl_alminhibit_DblClick(int index);
    // File > Print: frmselectprint, whose OK prints through printplot.
    void prt_Click(const strip_chart_printer& printplot);

private:
    model& m_;
    settings_store& settings_;
    const clock& clk_;
    message_box& boxes_;
    event_sink& events_;
    evaluator_commands& commands_;
    QWidget& owner_;
};

} // namespace vesk
