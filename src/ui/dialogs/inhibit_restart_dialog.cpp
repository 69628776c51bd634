/*
 * Builds the modal dialog that restarts the alarm-inhibit time of one sensor.
 * show_inhibit_restart_dialog stores the sensor index in the shared window_state, and Restart
 * reads it back from there. Restart then sends the restart command through the injected sender.
 * Only a send that reports success writes an event line and accepts. A bad index rejects without
 * sending, and a failed send rejects after an error box. Anything collected in the contained steps
 * is reported to the status log.
 */
#include "ui/dialogs/inhibit_restart_dialog.h"

#include "acquisition/evaluator_commands.h"
#include "core/contained_steps.h"
#include "platform/status_log.h"
#include "ui/controls/palette.h"
#include "ui/controls/palette_colour.h"
#include "ui/dialogs/fixed_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vesk {

inhibit_restart_dialog::inhibit_restart_dialog(inhibit_restart_deps deps, QWidget* owner)
    : QDialog(owner), deps_(std::move(deps))
{
    setWindowTitle(QStringLiteral("Alarm Inhibit Time"));
    setWindowFlags(kFixedDialogFlags);
    fill_background(this, Qt::white);

    auto* title = new QLabel(QStringLiteral("Restart Alarm Inhibit Time"), this); // Label1
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(15.75);
    f.setBold(true);
    title->setFont(f);
    title->setAlignment(Qt::AlignCenter);
    set_palette_colour(title, QPalette::WindowText, kDarkRed);

    cancel_button_ = new QPushButton(QStringLiteral("Cancel"), this);
    restart_button_ = new QPushButton(QStringLiteral("Restart"), this);
    cancel_button_->setAutoDefault(false);
    // Restart is the default button and comes first in the tab order, so Enter restarts; Cancel is
    // kept from taking over as default when it gets focus.
    restart_button_->setDefault(true);
    setTabOrder(restart_button_, cancel_button_);
    connect(restart_button_, &QPushButton::clicked, this, &inhibit_restart_dialog::restart_inhibit_time);
    connect(cancel_button_, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cancel_button_);
    buttons->addStretch(1);
    buttons->addWidget(restart_button_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(buttons);
    // SetFixedSize pins the window to the layout's size hint, so the operator cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    restart_button_->setFocus();
}

void inhibit_restart_dialog::restart_inhibit_time()
{
    const int sensor = deps_.windows.inh_reset_sensor;
    // The index was stored by show_inhibit_restart_dialog; the bound also guards the sensor_setup
    // lookup below, so e.g. -1 rejects without sending anything.
    if (sensor < 0 || sensor >= kSensorCount) {
        qCDebug(lc_status) << "inhibit restart: no sensor" << sensor;
        reject();
        return;
    }
    failure_log log(lc_status);
    contained_steps steps;
    bool sent = false;
    // An empty send_command leaves sent false; running the call inside steps lets the report below
    // log what it collected.
    steps.run([&] { sent = deps_.send_command && deps_.send_command(QLatin1String(inhibit_restart_cmd), sensor); });
    if (!sent) {
        // The box shows sensor + 1, so index 0 appears to the operator as sensor 1.
        steps.report(log, "inhibit restart: ");
        // A restart line now would report a failure as done.
        deps_.box.show(QStringLiteral("The alarm inhibit time of sensor %1 was not restarted: "
                                      "the command could not be sent to its Evaluator.")
                           .arg(sensor + 1),
                       app_title(), box_buttons::ok, box_icon::critical);
        reject();
        return;
    }
    // The text is built from the sensor's configured location, giving "ZEQ <location> ## Restart
    // Alarm Inhibit Time".
    const QString text = QStringLiteral("ZEQ ") + deps_.m.sensor_setup[sensor].location +
                         QStringLiteral(" ## Restart Alarm Inhibit Time");
    write_event_lines(deps_.events, deps_.clk, steps, text, sensor, text);
    steps.report(log, "inhibit restart: ");
    accept();
}

int show_inhibit_restart_dialog(int index, const inhibit_restart_deps& deps, QWidget* owner)
{
    // restart_inhibit_time takes the sensor from window_state, not from the dialog, so it must be
    // stored before the dialog runs.
    deps.windows.inh_reset_sensor = static_cast<std::int16_t>(index);
    inhibit_restart_dialog dialog(deps, owner);
    // Accepted only after a successful send; Cancel, a bad index and a failed send all give
    // Rejected.
    return dialog.exec();
}

} // namespace vesk
