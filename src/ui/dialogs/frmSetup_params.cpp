// frmSetup: the Evaluators' parameter tabs and the chart-channel menu.

#include "ui/dialogs/frmSetup.h"

#include "core/settings_store.h"
#include "diagrams/engine_codes.h"
#include "platform/message_box.h"
#include "ui/dialogs/up_down.h"
#include "ui/logic/dialog_texts.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cstring>

namespace vesk {

namespace {

// The positions are split into two columns, so each column holds half of them as rows.
constexpr int kFiringRows = kMaxCylinders / 2;

QLineEdit* read_only_box(const QString& name, int width, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    // Display-only boxes take no focus, so Tab skips them.
    e->setFocusPolicy(Qt::NoFocus);
    e->setFixedWidth(width);
    return e;
}

// Positions 1 to 12 in the left pair of columns, 13 to 24 in the right one.
QGroupBox* position_frame(const QString& title, const char* box_name, const char* label_name, int sensor,
                          std::array<QLineEdit*, kMaxCylinders>& boxes, std::array<QLabel*, kMaxCylinders>& labels,
                          QWidget* parent)
{
    auto* frame = new QGroupBox(title, parent);
    auto* grid = new QGridLayout(frame);
    grid->setVerticalSpacing(2);
    for (int k = 0; k < kMaxCylinders; ++k) {
        // Names are numbered across all tabs: with kMaxCylinders of 24, sensor 1's fourth box
        // becomes "_27".
        const int index = sensor * kMaxCylinders + k;
        labels[k] = new QLabel(frame);
        labels[k]->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(label_name)).arg(index));
        labels[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        boxes[k] = read_only_box(QStringLiteral("%1_%2").arg(QLatin1String(box_name)).arg(index), 44, frame);
        // Positions below kFiringRows go to grid columns 0 and 1, and the rest to columns 2 and 3,
        // on row k % kFiringRows.
        const int column = k < kFiringRows ? 0 : 2;
        grid->addWidget(labels[k], k % kFiringRows, column);
        grid->addWidget(boxes[k], k % kFiringRows, column + 1);
    }
    return frame;
}

} // namespace

// Compares names as C strings in kParamFields order; a name that matches no field gives nullptr.
QLineEdit* frmSetup::param_tab_controls::box(const char* name) const
{
    for (std::size_t f = 0; f < kParamFields.size(); ++f)
        if (std::strcmp(kParamFields[f].name, name) == 0)
            return fields[f];
    return nullptr;
}

QWidget* frmSetup::build_param_tab(int sensor)
{
    auto* page = new QWidget;
    param_tab_controls& t = tabs_[sensor];
    t.Frame_sensor = new QGroupBox(page);
    t.Frame_sensor->setObjectName(QStringLiteral("Frame_sensor_%1").arg(sensor));

    // Grid 1 holds the firing-order frame and grid 2 the firing-angle frame, each spanning two
    // cells of row 0. Each field then goes to the grid its column picks, below whatever that grid
    // already holds.
    std::array<QGridLayout*, 3> columns{new QGridLayout, new QGridLayout, new QGridLayout};
    for (QGridLayout* c : columns)
        c->setVerticalSpacing(2);
    QGroupBox* order = position_frame(QStringLiteral("Firing order"), "Text_firing_order", "lbl_firing_order", sensor,
                                      t.Text_firing_order, t.lbl_firing_order, t.Frame_sensor);
    QGroupBox* angle = position_frame(QStringLiteral("Firing angle"), "Text_firing_angle", "lbl_firing_angle", sensor,
                                      t.Text_firing_angle, t.lbl_firing_angle, t.Frame_sensor);
    columns[1]->addWidget(order, 0, 0, 1, 2);
    columns[2]->addWidget(angle, 0, 0, 1, 2);
    for (std::size_t f = 0; f < kParamFields.size(); ++f) {
        const param_field& field = kParamFields[f];
        QGridLayout* c = columns[static_cast<int>(field.column)];
        const int line = c->rowCount();
        // Fields in the firing-angle column get a wider box than the others.
        const int width = field.column == param_column::firing_angle ? 100 : 72;
        t.fields[f] =
            read_only_box(QStringLiteral("%1_%2").arg(QLatin1String(field.name)).arg(sensor), width, t.Frame_sensor);
        c->addWidget(new QLabel(QLatin1String(field.label), t.Frame_sensor), line, 0);
        c->addWidget(t.fields[f], line, 1);
    }
    auto* row = new QHBoxLayout(t.Frame_sensor);
    row->setSpacing(16);
    for (QGridLayout* c : columns) {
        auto* holder = new QVBoxLayout;
        holder->addLayout(c);
        // The stretch under each grid keeps the three columns aligned at the top.
        holder->addStretch();
        row->addLayout(holder);
    }
    auto* outer = new QVBoxLayout(page);
    outer->addWidget(t.Frame_sensor);
    return page;
}

void frmSetup::build_menu(QMenuBar* bar)
{
    XY_Chart_ = bar->addMenu(QStringLiteral("&XY-Chart"));
    XY_Chart_->setObjectName(QStringLiteral("XY_Chart"));
    for (std::size_t k = 0; k < std::size(kChartChannelSwitches); ++k) {
        QAction* a = XY_Chart_->addAction(QLatin1String(kChartChannelSwitches[k].caption));
        a->setObjectName(QLatin1String(kChartChannelSwitches[k].name));
        a->setCheckable(true);
        // All items start checked; the constructor then sets them from the model.
        a->setChecked(true);
        // The mark before the click decides; undo the toggle Qt has already made.
        connect(a, &QAction::triggered, this, [this, a, k](bool now) {
            // Qt has already flipped the mark before triggered, so this restores it.
            // XY_Chart_Click then reads the state before the click and sets the final mark itself.
            a->setChecked(!now);
            XY_Chart_Click(int(k));
        });
        XY_Chart_items_[k] = a;
    }
}

void frmSetup::refresh_para()
{
    // Resets the count from the model, dropping a count that was changed but not saved.
    num_sensors_ = d_.m.max_sensors;
    // Tabs up to configured are filled and enabled or disabled by rule. setup_frame_commport then
    // fills the rows by the clamped num_sensors_.
    const int configured = configured_sensors(d_.m);
    for (int i = 0; i < configured; ++i) {
        SSTab_->setTabText(i + 1, param_tab_caption(d_.m, i));
        tabs_[i].Frame_sensor->setTitle(d_.m.sensors[i].location);
        fill_param_tab(i);
        SSTab_->setTabEnabled(i + 1, param_tab_enabled(d_.m, i));
    }
    setup_frame_commport();
    // Tabs beyond the configured sensors still get a caption but stay disabled.
    for (int i = configured; i < kSensorCount; ++i) {
        SSTab_->setTabText(i + 1, param_tab_caption(d_.m, i));
        SSTab_->setTabEnabled(i + 1, false);
    }
    Text_num_sensors_->setText(QString::number(d_.m.max_sensors));
    scroll_max_commport_->set_value_quietly(d_.m.max_sensors);
    Check_autostart_->setChecked(d_.m.autostart);
}

void frmSetup::fill_param_tab(int sensor)
{
    const sensor_rec& r = d_.m.sensors[sensor];
    param_tab_controls& t = tabs_[sensor];
    for (std::size_t f = 0; f < kParamFields.size(); ++f)
        if (const std::optional<QString> text = kParamFields[f].text(r))
            t.fields[f]->setText(*text);
    for (int k = 0; k < kMaxCylinders; ++k) {
        t.lbl_firing_order[k]->setText(QString::number(k + 1));
        t.lbl_firing_angle[k]->setText(QString::number(k + 1));
        // The angle is always shown. The order is shown only when cylinder_caption gives a code
        // for it; otherwise the box keeps its old text.
        t.Text_firing_angle[k]->setText(QString::number(r.firing_angle[k]));
        if (const std::optional<QString> code = cylinder_caption(r.firing_order[k]))
            t.Text_firing_order[k]->setText(*code);
    }
}

void frmSetup::XY_Chart_Click(int item)
{
    // at() throws for an index outside the chart items.
    QAction* a = XY_Chart_items_.at(item);
    const xy_chart_switch done =
        switch_chart_channel(kChartChannelSwitches[item], a->isChecked(), d_.m, d_.settings, d_.view);
    a->setChecked(done.checked);
    // When saving fails, the mark still follows done.checked and a critical box names the settings
    // path.
    if (!done.saved)
        d_.boxes.show(not_saved_text(QStringLiteral("The chart setting"), d_.settings.path()), app_title(),
                      box_buttons::ok, box_icon::critical);
}

} // namespace vesk
