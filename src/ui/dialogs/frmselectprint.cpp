/*
 * Builds a modal dialog with one radio button per sensor for choosing which strip chart to print.
 * Form_Load labels each button with its number and location, enables only the first
 * configured_sensors(m) of them and checks the stored print_sensor. A click stores its index in
 * window_state at once, so cancel still keeps it. OK prints that sensor through printplot_ when
 * one is set and the index is in range, then accepts.
 */
#include "ui/dialogs/frmselectprint.h"

#include "ui/dialogs/fixed_window.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vesk {

frmselectprint::frmselectprint(const model& m, window_state& w, strip_chart_printer printplot, QWidget* owner)
    : QDialog(owner), m_(m), w_(w), printplot_(std::move(printplot))
{
    setObjectName(QStringLiteral("frmselectprint"));
    setWindowTitle(QStringLiteral("Select print"));
    setWindowFlags(kFixedDialogFlags);

    auto* Lblprintheader = new QLabel(QStringLiteral("xy - diagram printout"), this);
    QFont header = Lblprintheader->font();
    header.setBold(true);
    Lblprintheader->setFont(header);
    auto* LblPrint = new QLabel(this);
    auto* Frmprint = new QGroupBox(QStringLiteral("Sensor select"), this);
    auto* group = new QButtonGroup(this);
    auto* options = new QVBoxLayout(Frmprint);
    for (int i = 0; i < kSensorCount; ++i) {
        optPrint_[i] = new QRadioButton(Frmprint);
        optPrint_[i]->setObjectName(QStringLiteral("optPrint%1").arg(i));
        group->addButton(optPrint_[i], i);
        options->addWidget(optPrint_[i]);
        // i is captured by value, so each button reports its own index.
        connect(optPrint_[i], &QRadioButton::clicked, this, [this, i] { optPrint_Click(i); });
    }

    Cmd_ok_ = new QPushButton(QStringLiteral("ok"), this);
    cmd_cancel_ = new QPushButton(QStringLiteral("cancel"), this);
    Cmd_ok_->setDefault(true);
    connect(Cmd_ok_, &QPushButton::clicked, this, &frmselectprint::Cmd_ok_Click);
    connect(cmd_cancel_, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Cmd_ok_);
    buttons->addWidget(cmd_cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Lblprintheader);
    layout->addWidget(LblPrint);
    layout->addWidget(Frmprint);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    Form_Load();
}

void frmselectprint::Form_Load()
{
    for (int i = 0; i < kSensorCount; ++i) {
        // Sensor index 0 at location "Hall" reads "Sensor 1:   Hall".
        optPrint_[i]->setText(QStringLiteral("Sensor ") + QString::number(i + 1) + QStringLiteral(":   ") +
                              m_.sensors[i].location);
        // All buttons start disabled; the next loop enables the configured ones, so the rest stay
        // greyed out.
        optPrint_[i]->setEnabled(false);
    }
    for (int i = 0; i < configured_sensors(m_); ++i)
        optPrint_[i]->setEnabled(true);
    // A stored value outside 0..kSensorCount-1, such as -1, leaves no option checked.
    if (w_.print_sensor >= 0 && w_.print_sensor < kSensorCount)
        optPrint_[w_.print_sensor]->setChecked(true);
}

void frmselectprint::optPrint_Click(int index) { w_.print_sensor = static_cast<std::int16_t>(index); }

void frmselectprint::Cmd_ok_Click()
{
    // With no printer or no valid sensor nothing prints, yet the dialog still accepts.
    if (printplot_ && w_.print_sensor >= 0 && w_.print_sensor < kSensorCount)
        printplot_(w_.print_sensor);
    accept();
}

int prt_Click(const model& m, window_state& w, const strip_chart_printer& printplot, QWidget* owner)
{
    frmselectprint dialog(m, w, printplot, owner);
    // Returns QDialog::Accepted after OK, and Rejected after cancel or closing.
    return dialog.exec();
}

} // namespace vesk
