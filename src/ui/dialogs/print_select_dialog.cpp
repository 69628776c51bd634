/*
 * Shows a modal choice of the one sensor whose strip chart gets printed. There is one radio button
 * per sensor slot, labelled from m's sensor setups; only the first configured_sensors(m) buttons
 * are enabled, and w.print_sensor preselects one. A click writes the index straight into
 * w.print_sensor, so the choice persists even after Cancel. OK calls the printer callback with
 * that index when it is in range, then accepts.
 */
#include "ui/dialogs/print_select_dialog.h"

#include "ui/dialogs/fixed_window.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vesk {

print_select_dialog::print_select_dialog(const model& m, window_state& w, strip_chart_printer print_strip_chart,
                                         QWidget* owner)
    : QDialog(owner), m_(m), w_(w), print_chart_(std::move(print_strip_chart))
{
    setObjectName(QStringLiteral("print_select_dialog"));
    setWindowTitle(QStringLiteral("Select print"));
    setWindowFlags(kFixedDialogFlags);

    auto* header_label = new QLabel(QStringLiteral("xy - diagram printout"), this);
    QFont header = header_label->font();
    header.setBold(true);
    header_label->setFont(header);
    auto* print_label = new QLabel(this);
    auto* sensor_frame = new QGroupBox(QStringLiteral("Sensor select"), this);
    auto* group = new QButtonGroup(this);
    auto* options = new QVBoxLayout(sensor_frame);
    // The button group makes the options exclusive, and each button's id equals its sensor index.
    for (int i = 0; i < kSensorCount; ++i) {
        sensor_options_[i] = new QRadioButton(sensor_frame);
        sensor_options_[i]->setObjectName(QStringLiteral("sensor_option_%1").arg(i));
        group->addButton(sensor_options_[i], i);
        options->addWidget(sensor_options_[i]);
        // This is wired to clicked, not toggled, so the preselection in fill_from_settings does
        // not write to w.
        connect(sensor_options_[i], &QRadioButton::clicked, this, [this, i] { choose_sensor(i); });
    }

    ok_button_ = new QPushButton(QStringLiteral("ok"), this);
    cancel_button_ = new QPushButton(QStringLiteral("cancel"), this);
    ok_button_->setDefault(true);
    connect(ok_button_, &QPushButton::clicked, this, &print_select_dialog::apply_and_close);
    connect(cancel_button_, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_button_);
    buttons->addWidget(cancel_button_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header_label);
    layout->addWidget(print_label);
    layout->addWidget(sensor_frame);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    fill_from_settings();
}

void print_select_dialog::fill_from_settings()
{
    for (int i = 0; i < kSensorCount; ++i) {
        sensor_options_[i]->setText(QStringLiteral("Sensor ") + QString::number(i + 1) + QStringLiteral(":   ") +
                                    m_.sensor_setup[i].location);
        // Every option is disabled first, then the configured ones are enabled. For example, with
        // 2 of 4 sensors configured, options 0 and 1 are enabled, while 2 and 3 keep their labels
        // but stay disabled.
        sensor_options_[i]->setEnabled(false);
    }
    for (int i = 0; i < configured_sensors(m_); ++i)
        sensor_options_[i]->setEnabled(true);
    // An out-of-range print_sensor such as -1 leaves no option checked.
    if (w_.print_sensor >= 0 && w_.print_sensor < kSensorCount)
        sensor_options_[w_.print_sensor]->setChecked(true);
}

// This writes into the shared window_state at once; Cancel does not undo it.
void print_select_dialog::choose_sensor(int index) { w_.print_sensor = static_cast<std::int16_t>(index); }

void print_select_dialog::apply_and_close()
{
    // Without a callback, or without a valid choice, OK only closes the dialog.
    if (print_chart_ && w_.print_sensor >= 0 && w_.print_sensor < kSensorCount)
        print_chart_(w_.print_sensor);
    accept();
}

int show_print_select_dialog(const model& m, window_state& w, const strip_chart_printer& print_strip_chart,
                             QWidget* owner)
{
    // The dialog lives on the stack for the duration of exec, which returns QDialog::Accepted or
    // QDialog::Rejected.
    print_select_dialog dialog(m, w, print_strip_chart, owner);
    return dialog.exec();
}

} // namespace vesk
