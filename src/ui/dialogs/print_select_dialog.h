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

// print_strip_chart(index): prints the strip chart of sensor index 0..3.
using strip_chart_printer = std::function<void(int index)>;

// The print dialog (modal): picks the sensor whose strip chart is printed.
// The choice stays in print_sensor for the next opening.
class print_select_dialog : public QDialog {
    Q_OBJECT
public:
    print_select_dialog(const model& m, window_state& w, strip_chart_printer print_strip_chart,
                        QWidget* owner = nullptr);

    void choose_sensor(int index);
    void apply_and_close();

    QRadioButton* sensor_option(int i) const { return sensor_options_.at(i); }
    QPushButton* ok_button() const { return ok_button_; }
    QPushButton* cancel_button() const { return cancel_button_; }

private:
    void fill_from_settings();

    const model& m_;
    window_state& w_;
    strip_chart_printer print_chart_;
    std::array<QRadioButton*, kSensorCount> sensor_options_{};
    QPushButton* ok_button_ = nullptr;
    QPushButton* cancel_button_ = nullptr;
};

// main_window.show_print_select_dialog (File > Print): the print dialog, shown modally; returns its result.
int show_print_select_dialog(const model& m, window_state& w, const strip_chart_printer& print_strip_chart,
                             QWidget* owner = nullptr);

} // namespace vesk
