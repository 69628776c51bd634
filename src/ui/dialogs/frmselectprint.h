#pragma once

#include "core/model.h"
#include "ui/logic/window_state.h"

#include <QDialog>

#include <array>
#include <functional>

class QLabel;
class QPushButton;
class QRadioButton;

namespace vesk {

// printplot(index): prints the strip chart of sensor index 0..3.
using strip_chart_printer = std::function<void(int index)>;

// The print dialog (modal): picks the sensor whose strip chart is printed.
// The choice stays in print_sensor for the next opening.
class frmselectprint : public QDialog {
    Q_OBJECT
public:
    frmselectprint(const model& m, window_state& w, strip_chart_printer printplot, QWidget* owner = nullptr);

    void optPrint_Click(int index);
    void Cmd_ok_Click();

    QRadioButton* optPrint(int i) const { return optPrint_.at(i); }
    QPushButton* Cmd_ok() const { return Cmd_ok_; }
    QPushButton* cmd_cancel() const { return cmd_cancel_; }

private:
    void Form_Load();

    const model& m_;
    window_state& w_;
    strip_chart_printer printplot_;
    std::array<QRadioButton*, kSensorCount> optPrint_{};
    QPushButton* Cmd_ok_ = nullptr;
    QPushButton* cmd_cancel_ = nullptr;
};

// main_window.prt_Click (File > Print): the print dialog, shown modally; returns its result.
int prt_Click(const model& m, window_state& w, const strip_chart_printer& printplot, QWidget* owner = nullptr);

} // namespace vesk
