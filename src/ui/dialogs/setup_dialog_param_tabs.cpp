// setup_dialog: the Evaluators' parameter tabs and the chart-channel menu.

#include "ui/dialogs/setup_dialog.h"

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

// Grid rows per column pair. Position k goes to row k % kFiringRows, and positions from
// kFiringRows on go to the right-hand pair.
constexpr int kFiringRows = kMaxCylinders / 2;

// A display-only box of a fixed width. It is read-only and takes no focus, so Tab skips it.
QLineEdit* read_only_box(const QString& name, int width, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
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
        // The object-name suffix runs on across sensors, so every tab's boxes get distinct names.
        // For sensor 1, position 0, the suffix is kMaxCylinders.
        const int index = sensor * kMaxCylinders + k;
        labels[k] = new QLabel(frame);
        labels[k]->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(label_name)).arg(index));
        labels[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        boxes[k] = read_only_box(QStringLiteral("%1_%2").arg(QLatin1String(box_name)).arg(index), 44, frame);
        // For example, with kFiringRows at 12, position k = 15 lands in row 3, with its label in
        // grid column 2 and its box in column 3.
        const int column = k < kFiringRows ? 0 : 2;
        grid->addWidget(labels[k], k % kFiringRows, column);
        grid->addWidget(boxes[k], k % kFiringRows, column + 1);
    }
    return frame;
}

} // namespace

// A linear search by name through kParamFields that returns the box of the first match, or nullptr
// when no field has that name.
QLineEdit* setup_dialog::param_tab_controls::box(const char* name) const
{
    for (std::size_t f = 0; f < kParamFields.size(); ++f)
        if (std::strcmp(kParamFields[f].name, name) == 0)
            return fields[f];
    return nullptr;
}

QWidget* setup_dialog::build_param_tab(int sensor)
{
    auto* page = new QWidget;
    param_tab_controls& t = tabs_[sensor];
    t.sensor_frame = new QGroupBox(page);
    t.sensor_frame->setObjectName(QStringLiteral("sensor_frame_%1").arg(sensor));

    // Column 0 holds only fields. Columns 1 and 2 start with the firing-order and firing-angle
    // frames, each spanning two grid columns, and fields are appended below them.
    std::array<QGridLayout*, 3> columns{new QGridLayout, new QGridLayout, new QGridLayout};
    for (QGridLayout* c : columns)
        c->setVerticalSpacing(2);
    QGroupBox* order = position_frame(QStringLiteral("Firing order"), "firing_order_edit", "firing_order_label", sensor,
                                      t.firing_order_edits, t.firing_order_labels, t.sensor_frame);
    QGroupBox* angle = position_frame(QStringLiteral("Firing angle"), "firing_angle_edit", "firing_angle_label", sensor,
                                      t.firing_angle_edits, t.firing_angle_labels, t.sensor_frame);
    columns[1]->addWidget(order, 0, 0, 1, 2);
    columns[2]->addWidget(angle, 0, 0, 1, 2);
    for (std::size_t f = 0; f < kParamFields.size(); ++f) {
        const param_field& field = kParamFields[f];
        // field.column picks one of the three grids directly as an index.
        QGridLayout* c = columns[static_cast<int>(field.column)];
        // Taking the row count appends the field under whatever its column already holds, so the
        // fields keep their order in kParamFields.
        const int line = c->rowCount();
        const int width = field.column == param_column::firing_angle ? 100 : 72;
        t.fields[f] =
            read_only_box(QStringLiteral("%1_%2").arg(QLatin1String(field.name)).arg(sensor), width, t.sensor_frame);
        c->addWidget(new QLabel(QLatin1String(field.label), t.sensor_frame), line, 0);
        c->addWidget(t.fields[f], line, 1);
    }
    // This becomes the frame's layout. Each grid is wrapped with a trailing stretch so the three
    // columns stay top-aligned however tall they are.
    auto* row = new QHBoxLayout(t.sensor_frame);
    row->setSpacing(16);
    for (QGridLayout* c : columns) {
        auto* holder = new QVBoxLayout;
        holder->addLayout(c);
        holder->addStretch();
        row->addLayout(holder);
    }
    auto* outer = new QVBoxLayout(page);
    outer->addWidget(t.sensor_frame);
    return page;
}

void setup_dialog::build_menu(QMenuBar* bar)
{
    chart_menu_ = bar->addMenu(QStringLiteral("&XY-Chart"));
    chart_menu_->setObjectName(QStringLiteral("chart_menu"));
    for (std::size_t k = 0; k < std::size(kChartChannelSwitches); ++k) {
        QAction* a = chart_menu_->addAction(QLatin1String(kChartChannelSwitches[k].caption));
        a->setObjectName(QLatin1String(kChartChannelSwitches[k].name));
        a->setCheckable(true);
        // Every item starts checked here; only toggle_chart_channel changes the mark afterwards.
        a->setChecked(true);
        // The mark before the click decides; undo the toggle Qt has already made.
        connect(a, &QAction::triggered, this, [this, a, k](bool now) {
            // Because the mark is restored first, toggle_chart_channel reads the state from before
            // the click and then sets the final mark itself.
            a->setChecked(!now);
            toggle_chart_channel(int(k));
        });
        chart_menu_items_[k] = a;
    }
}

// Rebuilds the window-level count from the model, which drops any count changed but not confirmed
// with OK. Tab i + 1 belongs to sensor i because tab 0 is the settings tab.
void setup_dialog::refresh_parameters()
{
    num_sensors_ = d_.m.max_sensors;
    const int configured = configured_sensors(d_.m);
    for (int i = 0; i < configured; ++i) {
        tab_widget_->setTabText(i + 1, param_tab_caption(d_.m, i));
        tabs_[i].sensor_frame->setTitle(d_.m.sensor_setup[i].location);
        fill_param_tab(i);
        tab_widget_->setTabEnabled(i + 1, param_tab_enabled(d_.m, i));
    }
    // The settings tab is filled after the configured sensors' tabs, and before the remaining tabs
    // are disabled.
    fill_settings_tab();
    // Sensors beyond the configured count keep a caption, but their tabs are always disabled and
    // their contents are not refilled.
    for (int i = configured; i < kSensorCount; ++i) {
        tab_widget_->setTabText(i + 1, param_tab_caption(d_.m, i));
        tab_widget_->setTabEnabled(i + 1, false);
    }
    sensor_count_edit_->setText(QString::number(d_.m.max_sensors));
    // The arrows are set to the same count as the edit box.
    sensor_count_arrows_->set_value_quietly(d_.m.max_sensors);
    autostart_check_->setChecked(d_.m.autostart);
}

void setup_dialog::fill_param_tab(int sensor)
{
    const sensor_rec& r = d_.m.sensors[sensor];
    param_tab_controls& t = tabs_[sensor];
    // A field whose text function returns nothing keeps the text it showed before.
    for (std::size_t f = 0; f < kParamFields.size(); ++f)
        if (const std::optional<QString> text = kParamFields[f].text(r))
            t.fields[f]->setText(*text);
    for (int k = 0; k < kMaxCylinders; ++k) {
        // Position labels are 1-based: k = 0 is shown as 1.
        t.firing_order_labels[k]->setText(QString::number(k + 1));
        t.firing_angle_labels[k]->setText(QString::number(k + 1));
        t.firing_angle_edits[k]->setText(QString::number(r.firing_angle[k]));
        // A firing-order box keeps its previous text when cylinder_caption gives nothing for that
        // entry.
        if (const std::optional<QString> code = cylinder_caption(r.firing_order[k]))
            t.firing_order_edits[k]->setText(*code);
    }
}

void setup_dialog::toggle_chart_channel(int item)
{
    QAction* a = chart_menu_items_.at(item);
    // Gets the mark as it stood before the click. The mark it then sets is the one the switch
    // reports, and a box follows only when saving failed.
    const xy_chart_switch done =
        switch_chart_channel(kChartChannelSwitches[item], a->isChecked(), d_.values, d_.settings, d_.view);
    a->setChecked(done.checked);
    if (!done.saved)
        d_.boxes.show(not_saved_text(QStringLiteral("The chart setting"), d_.settings.path()), app_title(),
                      box_buttons::ok, box_icon::critical);
}

} // namespace vesk
