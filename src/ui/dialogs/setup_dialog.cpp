// setup_dialog: loading, the settings tab and the buttons.

#include "ui/dialogs/setup_dialog.h"

#include "core/settings_store.h"
#include "platform/message_box.h"
#include "platform/port_map.h"
#include "ui/controls/design_font.h"
#include "ui/controls/palette.h"
#include "ui/controls/palette_colour.h"
#include "ui/dialogs/folder_picker.h"
#include "ui/dialogs/select_option.h"
#include "ui/dialogs/up_down.h"
#include "ui/logic/dialog_texts.h"
#include "ui/logic/setup_view.h"
#include "ui/logic/window_state.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace vesk {

namespace {

// A text that goes into the settings file: no longer than the file gives back.
QLineEdit* settings_text(const char* name, int width, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(kProfileValueMaxChars);
    e->setFixedWidth(width);
    return e;
}

QPushButton* browse_button(QWidget* parent)
{
    auto* b = new QPushButton(QStringLiteral("Browse"), parent);
    // With autoDefault off, a focused Browse button does not take over Enter, so Enter still
    // reaches the dialog's default OK.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Builds the settings tab, one parameter tab per sensor, the OK/Refresh/Cancel row and a menu bar,
// then loads from d_.m. That load sets the chart menu checks, hides the menus and disables the
// settings frame while logging, and fills the parameter tabs through refresh_parameters. The
// models, store, picker and boxes are all reached through d_.
setup_dialog::setup_dialog(setup_deps deps, QWidget* owner) : QDialog(owner), d_(deps)
{
    setObjectName(QStringLiteral("setup_dialog"));
    setWindowTitle(QStringLiteral("Setup"));
    setFont(design_font(8.25));
    fill_background(this, kWindowGrey);

    tab_widget_ = new QTabWidget(this);
    tab_widget_->setObjectName(QStringLiteral("tab_widget"));
    tab_widget_->addTab(build_settings_tab(), QStringLiteral("QX Settings"));
    for (int i = 0; i < kSensorCount; ++i)
        tab_widget_->addTab(build_param_tab(i), QString());

    ok_button_ = new QPushButton(QStringLiteral("OK"), this);
    ok_button_->setObjectName(QStringLiteral("ok_button"));
    // OK is the only default button, and Refresh and Cancel are not auto-default, so Enter always
    // presses OK.
    ok_button_->setDefault(true);
    refresh_button_ = new QPushButton(QStringLiteral("Refresh"), this);
    refresh_button_->setObjectName(QStringLiteral("refresh_button"));
    refresh_button_->setAutoDefault(false);
    cancel_button_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_button_->setObjectName(QStringLiteral("cancel_button"));
    cancel_button_->setAutoDefault(false);
    connect(ok_button_, &QPushButton::clicked, this, &setup_dialog::apply_and_close);
    connect(refresh_button_, &QPushButton::clicked, this, &setup_dialog::refresh);
    connect(cancel_button_, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok_button_);
    buttons->addStretch();
    buttons->addWidget(refresh_button_);
    buttons->addStretch();
    buttons->addWidget(cancel_button_);
    auto* column = new QVBoxLayout(this);
    menu_bar_ = new QMenuBar(this);
    build_menu(menu_bar_);
    column->setMenuBar(menu_bar_);
    column->addWidget(tab_widget_);
    column->addLayout(buttons);
    column->setSizeConstraint(QLayout::SetFixedSize);

    // On loading
    for (std::size_t k = 0; k < std::size(kChartChannelSwitches); ++k)
        chart_menu_items_[k]->setChecked(d_.m.*kChartChannelSwitches[k].flag() != 0);
    const bool logging = d_.m.logging_active;
    // While logging, the chart menu and menu bar are hidden and the settings frame is disabled, so
    // only the parameter tabs stay usable.
    chart_menu_->menuAction()->setVisible(!logging);
    menu_bar_->setVisible(!logging);
    settings_frame_->setEnabled(!logging);
    refresh_parameters();
    // The first sensor's tab once it can be shown (its status has come):
    // a disabled current tab would make the tab bar pick some other sensor's.
    tab_widget_->setCurrentIndex(logging && tab_widget_->isTabEnabled(1) ? 1 : 0);
}

QWidget* setup_dialog::build_settings_tab()
{
    auto* page = new QWidget;
    settings_frame_ = new QGroupBox(QStringLiteral("Settings"), page);
    settings_frame_->setObjectName(QStringLiteral("settings_frame"));

    sensor_count_edit_ = new QLineEdit(settings_frame_);
    sensor_count_edit_->setObjectName(QStringLiteral("sensor_count_edit"));
    sensor_count_edit_->setReadOnly(true);
    sensor_count_edit_->setFixedWidth(32);
    sensor_count_edit_->setAlignment(Qt::AlignCenter);
    // The arrows run from 1 to kSensorCount; each change goes to set_sensor_count, which refills
    // the whole settings tab.
    sensor_count_arrows_ = new up_down(1, kSensorCount, settings_frame_);
    sensor_count_arrows_->setObjectName(QStringLiteral("sensor_count_arrows"));
    connect(sensor_count_arrows_, &up_down::valueChanged, this, &setup_dialog::set_sensor_count);
    auto* count = new QHBoxLayout;
    count->addWidget(new QLabel(QStringLiteral("Number of connected sensors"), settings_frame_));
    count->addWidget(sensor_count_edit_);
    count->addWidget(sensor_count_arrows_);
    count->addStretch();

    difference_order_group_ = new QButtonGroup(this);
    // Index 1 is firing order and index 0 is geometric order, matching the group ids and the value
    // kept in speedbar_mode; firing order is laid out first.
    difference_order_options_[1] =
        new QRadioButton(QStringLiteral("Difference diagrams in engine firing order"), settings_frame_);
    difference_order_options_[0] =
        new QRadioButton(QStringLiteral("Difference diagrams in engine geometric order "), settings_frame_);
    auto* event_file_frame = new QGroupBox(QStringLiteral("All events logfile"), settings_frame_);
    event_file_frame->setObjectName(QStringLiteral("event_file_frame"));
    event_group_ = new QButtonGroup(this);
    // Id 0 means disabled and id 1 means enabled; the id is stored as eventfile_ena_new.
    event_file_options_[0] = new QRadioButton(QStringLiteral("disabled"), event_file_frame);
    event_file_options_[1] = new QRadioButton(QStringLiteral("enabled"), event_file_frame);
    for (int k = 0; k < 2; ++k) {
        difference_order_options_[k]->setObjectName(QStringLiteral("difference_order_option_%1").arg(k));
        difference_order_group_->addButton(difference_order_options_[k], k);
        event_file_options_[k]->setObjectName(QStringLiteral("event_file_option_%1").arg(k));
        event_group_->addButton(event_file_options_[k], k);
    }
    // idClicked comes only from clicks, so the setChecked calls in select_option never count as a
    // choice.
    connect(difference_order_group_, &QButtonGroup::idClicked, this, &setup_dialog::choose_difference_order);
    connect(event_group_, &QButtonGroup::idClicked, this, &setup_dialog::choose_event_file_mode);
    auto* events = new QVBoxLayout(event_file_frame);
    events->addWidget(event_file_options_[0]);
    events->addWidget(event_file_options_[1]);

    event_path_edit_ = settings_text("event_path_edit", 360, settings_frame_);
    event_path_button_ = browse_button(settings_frame_);
    event_path_button_->setObjectName(QStringLiteral("event_path_button"));
    connect(event_path_button_, &QPushButton::clicked, this, &setup_dialog::browse_event_path);
    auto* evtpath = new QHBoxLayout;
    evtpath->addWidget(new QLabel(QStringLiteral("QX system  all events logfile path"), settings_frame_));
    evtpath->addWidget(event_path_edit_);
    evtpath->addWidget(event_path_button_);
    evtpath->addStretch();

    auto* line = new QFrame(settings_frame_);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto* table = new QGridLayout;
    // Titles start at column 1 because column 0 holds each row's caption. The empty title sits
    // over the Browse buttons in column 7, and Testsignal is over column 8.
    const char* titles[] = {"Comport",          "Alarmrel 1",   "Alarmrel 2", "Sensor location",
                            "engine type code", "Logfile path", "",           "Testsignal"};
    for (int c = 0; c < int(std::size(titles)); ++c)
        table->addWidget(new QLabel(QLatin1String(titles[c]), settings_frame_), 0, c + 1);
    for (int i = 0; i < kSensorCount; ++i) {
        row_controls& r = rows_[i];
        r.caption = new QLabel(QStringLiteral("Sensor %1").arg(i + 1), settings_frame_);
        r.port_list = new QComboBox(settings_frame_);
        r.port_list->setObjectName(QStringLiteral("port_list_%1").arg(i));
        // Editable, so a port number can be typed in; NoInsert keeps typed text out of the item
        // list, and the event filter commits the text.
        r.port_list->setEditable(true);
        r.port_list->setInsertPolicy(QComboBox::NoInsert);
        r.port_list->setFixedWidth(96);
        r.port_list->installEventFilter(this);
        r.alarm_relay1_edit = settings_text("alarm_relay1_edit", 110, settings_frame_);
        r.alarm_relay2_edit = settings_text("alarm_relay2_edit", 110, settings_frame_);
        r.location_edit = settings_text("location_edit", 160, settings_frame_);
        r.type_code_edit = settings_text("type_code_edit", 120, settings_frame_);
        r.log_path_edit = settings_text("log_path_edit", 240, settings_frame_);
        r.log_path_button = browse_button(settings_frame_);
        r.test_signal_check = new QCheckBox(settings_frame_);
        r.test_signal_check->setObjectName(QStringLiteral("test_signal_check_%1").arg(i));
        connect(r.log_path_button, &QPushButton::clicked, this, [this, i] { browse_log_path(i); });
        // This uses clicked rather than toggled, so setChecked in fill_settings_tab does not write
        // tstsig_visible.
        connect(r.test_signal_check, &QCheckBox::clicked, this, [this, i] { set_test_signal_visible(i); });
        QWidget* cells[] = {r.caption,       r.port_list,      r.alarm_relay1_edit, r.alarm_relay2_edit,
                            r.location_edit, r.type_code_edit, r.log_path_edit,     r.log_path_button};
        for (int c = 0; c < int(std::size(cells)); ++c)
            table->addWidget(cells[c], i + 1, c);
        // The test-signal box goes in the column after the eight cells, which is column 8.
        table->addWidget(r.test_signal_check, i + 1, int(std::size(cells)), Qt::AlignCenter);
    }

    // In the room under the table, which the taller parameter tabs leave.
    auto* below_table = new QFrame(settings_frame_);
    below_table->setFrameShape(QFrame::HLine);
    below_table->setFrameShadow(QFrame::Sunken);
    autostart_check_ = new QCheckBox(QStringLiteral("Start logging when the program starts"), settings_frame_);
    autostart_check_->setObjectName(QStringLiteral("autostart_check"));

    auto* inner = new QVBoxLayout(settings_frame_);
    inner->addLayout(count);
    inner->addWidget(difference_order_options_[1]);
    inner->addWidget(difference_order_options_[0]);
    inner->addWidget(event_file_frame, 0, Qt::AlignLeft);
    inner->addLayout(evtpath);
    inner->addWidget(line);
    inner->addLayout(table);
    inner->addWidget(below_table);
    inner->addWidget(autostart_check_);
    inner->addStretch();
    auto* outer = new QVBoxLayout(page);
    outer->addWidget(settings_frame_);
    return page;
}

void setup_dialog::fill_settings_tab()
{
    // The count is clamped to 0..kSensorCount so the loops below cannot index past rows_.
    const int configured = std::clamp<int>(num_sensors_, 0, kSensorCount);
    // A sensor the start-up did not configure shows what the file keeps for it.
    for (int i = 0; i < configured; ++i)
        if (d_.m.sensor_keys_unread[i])
            load_sensor_keys(d_.values, d_.settings, i);
    // sel_comport_ restarts from the model's ports on every fill, so a port committed earlier in
    // this opening is replaced; after that it changes only through commit_port_list.
    sel_comport_ = d_.m.comport;
    // select_option checks the saved choice without running the click handlers, so loading does
    // not write d_.values.
    select_option(event_group_, d_.m.eventfile_ena_new);
    select_option(difference_order_group_, d_.m.speedbar_mode);
    const bool editable = !d_.m.logging_active;
    for (int i = 0; i < configured; ++i) {
        // Once set, shown_ stays set for the dialog's life; save_settings takes row texts only
        // from rows marked here.
        shown_[i] = true;
        row_controls& r = rows_[i];
        r.port_list->clear();
        // Each entry carries its port number as item data and the device path as its tooltip;
        // show_port finds entries by that data.
        for (const std::int16_t port : d_.m.serial_ports) {
            r.port_list->addItem(port_entry_text(port), port);
            r.port_list->setItemData(r.port_list->count() - 1, d_.ports.device_path(port), Qt::ToolTipRole);
        }
        show_port(i, d_.m.comport[i]);
        const sensor_settings& s = d_.m.sensor_setup[i];
        r.location_edit->setText(s.location);
        r.type_code_edit->setText(s.typecode);
        r.log_path_edit->setText(s.logpath);
        r.alarm_relay1_edit->setText(s.text_almrel1);
        r.alarm_relay2_edit->setText(s.text_almrel2);
        r.test_signal_check->setChecked(s.tstsig_visible != 0);
        set_row_enabled(i, editable);
        sensor_count_arrows_->setEnabled(editable);
    }
    // Rows past the count lose their port lists and are disabled, but their text edits keep their
    // contents.
    for (int i = configured; i < kSensorCount; ++i) {
        rows_[i].port_list->clear();
        set_row_enabled(i, false);
    }
    event_path_edit_->setText(d_.m.evtpath);
    event_path_edit_->setEnabled(editable);
    event_path_button_->setEnabled(editable);
}

// The entry of the port, or no selection when the list does not offer it.
void setup_dialog::show_port(int row, std::int16_t port)
{
    QComboBox* list = rows_[row].port_list;
    // findData returns -1 for a port not in the list, and index -1 clears the selection.
    list->setCurrentIndex(list->findData(port));
}

void setup_dialog::set_row_enabled(int row, bool enabled)
{
    const row_controls& r = rows_[row];
    for (QWidget* w :
         std::initializer_list<QWidget*>{r.port_list, r.alarm_relay1_edit, r.alarm_relay2_edit, r.location_edit,
                                         r.type_code_edit, r.log_path_edit, r.log_path_button, r.test_signal_check})
        w->setEnabled(enabled);
}

void setup_dialog::set_sensor_count(int value)
{
    sensor_count_edit_->setText(QString::number(value));
    // The count comes only from the arrows' range, so the cast to int16 cannot overflow.
    num_sensors_ = static_cast<std::int16_t>(value);
    fill_settings_tab();
}

bool setup_dialog::commit_port_list(int row)
{
    // When the text does not parse, the list shows the last accepted port again, a warning box
    // appears, and sel_comport_ keeps its old value.
    const QString text = rows_[row].port_list->currentText();
    const std::optional<std::int16_t> port = port_from_list_text(text);
    if (!port) {
        show_port(row, sel_comport_[row]);
        d_.boxes.show(port_out_of_range_text(text), app_title(), box_buttons::ok, box_icon::warning);
        return false;
    }
    // For example, text that parses to port 3 sets sel_comport_[row] to 3.
    sel_comport_[row] = *port;
    return true;
}

// A button pressed from the keyboard takes no focus from the list, so the list
// is committed here as it would be on losing the focus.
bool setup_dialog::commit_focused_port_list()
{
    // Only one widget holds focus, so at most one row is committed; with no list focused, the
    // result is true.
    for (int i = 0; i < kSensorCount; ++i)
        if (rows_[i].port_list->hasFocus())
            return commit_port_list(i);
    return true;
}

bool setup_dialog::eventFilter(QObject* watched, QEvent* e)
{
    // closing_ stops any commit once done() has begun, so closing with a bad port text raises no
    // warning.
    if (e->type() == QEvent::FocusOut && !closing_) {
        // Opening the list's own popup, a menu or another window is no leaving.
        const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
        if (why != Qt::PopupFocusReason && why != Qt::ActiveWindowFocusReason && why != Qt::MenuBarFocusReason)
            for (int i = 0; i < kSensorCount; ++i)
                if (watched == rows_[i].port_list)
                    commit_port_list(i);
    }
    // The event is always passed on; the filter never consumes it.
    return QDialog::eventFilter(watched, e);
}

void setup_dialog::done(int result)
{
    // Set before QDialog::done, so focus-out events while the dialog hides are ignored by the
    // filter.
    closing_ = true;
    QDialog::done(result);
}

void setup_dialog::set_test_signal_visible(int row)
{
    // The value goes into d_.values on the click itself, without waiting for OK.
    d_.values.sensor_setup[row].tstsig_visible = rows_[row].test_signal_check->isChecked() ? 1 : 0;
}

bool setup_dialog::picked_path_fits(const QString& path)
{
    // folder_refusal yields a text only for a path it refuses; that text is shown, and the caller
    // drops the path.
    const std::optional<QString> refused = folder_refusal(QStringLiteral("The chosen folder"), path);
    if (refused)
        d_.boxes.show(*refused, app_title(), box_buttons::ok, box_icon::warning);
    return !refused;
}

void setup_dialog::browse_log_path(int row)
{
    // pick returns false when nothing was picked; the chosen folder arrives in
    // d_.windows.browse_path. A log path goes into both d_.values and the edit.
    if (!d_.picker.pick(this) || !picked_path_fits(d_.windows.browse_path))
        return;
    d_.values.sensor_setup[row].logpath = d_.windows.browse_path;
    rows_[row].log_path_edit->setText(d_.windows.browse_path);
}

void setup_dialog::browse_event_path()
{
    // Only the edit changes; save_settings reads the event path from the edit.
    if (d_.picker.pick(this) && picked_path_fits(d_.windows.browse_path))
        event_path_edit_->setText(d_.windows.browse_path);
}

void setup_dialog::choose_event_file_mode(int index) { d_.values.eventfile_ena_new = static_cast<std::int16_t>(index); }

void setup_dialog::choose_difference_order(int index) { d_.values.speedbar_mode = static_cast<std::int16_t>(index); }

bool setup_dialog::save_settings()
{
    // Collects the count, the committed ports and the texts of the shown rows into one setup_edits
    // for checking and applying.
    setup_edits edits;
    edits.num_sensors = num_sensors_;
    edits.sel_comport = sel_comport_;
    for (int i = 0; i < kSensorCount; ++i) {
        const row_controls& r = rows_[i];
        if (shown_[i])
            edits.rows[i] = setup_row{r.location_edit->text(), r.type_code_edit->text(), r.log_path_edit->text(),
                                      r.alarm_relay1_edit->text(), r.alarm_relay2_edit->text()};
    }
    edits.evtpath = event_path_edit_->text();
    edits.autostart = autostart_check_->isChecked();
    // setup_refusal checks the edits before anything is written; a refusal keeps the dialog open.
    if (const std::optional<QString> refused = setup_refusal(edits)) {
        d_.boxes.show(*refused, app_title(), box_buttons::ok, box_icon::warning);
        return false;
    }
    // apply_setup writes into values, the view and the settings store; false means the file was
    // not saved.
    if (apply_setup(d_.values, edits, d_.view, d_.settings))
        return true;
    d_.boxes.show(not_saved_text(QStringLiteral("Settings"), d_.settings.path()), app_title(), box_buttons::ok,
                  box_icon::critical);
    return false;
}

void setup_dialog::apply_and_close()
{
    // The && stops at a rejected port text, so the dialog closes only when the port commit and the
    // save both succeed.
    if (commit_focused_port_list() && save_settings())
        accept();
}

void setup_dialog::refresh()
{
    // Refresh reloads the parameter tabs even when the port commit was refused.
    commit_focused_port_list();
    refresh_parameters();
}

void show_setup_dialog(setup_deps deps, QWidget* owner)
{
    // The dialog lives on the stack for exec; the result is not used.
    setup_dialog d(deps, owner);
    d.exec();
}

} // namespace vesk
