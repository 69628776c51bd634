// frmSetup: loading, the settings tab and the buttons.

#include "ui/dialogs/frmSetup.h"

#include "core/settings_store.h"
#include "platform/message_box.h"
#include "platform/port_map.h"
#include "ui/controls/design_font.h"
#include "ui/controls/palette.h"
#include "ui/controls/palette_colour.h"
#include "ui/dialogs/frmbrowse.h"
#include "ui/dialogs/option_group.h"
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
    // Any text longer than this is cut off as it is typed.
    e->setMaxLength(kProfileValueMaxChars);
    e->setFixedWidth(width);
    return e;
}

QPushButton* browse_button(QWidget* parent)
{
    auto* b = new QPushButton(QStringLiteral("Browse"), parent);
    // Turns off auto-default, so a Browse button that has the focus does not take Enter from the
    // OK button.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// d_ holds references to shared objects that this dialog uses but does not own.
frmSetup::frmSetup(setup_deps deps, QWidget* owner) : QDialog(owner), d_(deps)
{
    setObjectName(QStringLiteral("frmSetup"));
    setWindowTitle(QStringLiteral("Setup"));
    setFont(design_font(8.25));
    fill_background(this, kWindowGrey);

    SSTab_ = new QTabWidget(this);
    SSTab_->setObjectName(QStringLiteral("SSTab"));
    // Tab 0 is the settings tab, and tab i+1 is sensor i's parameter tab. The parameter tabs get
    // their captions from refresh_para.
    SSTab_->addTab(build_settings_tab(), QStringLiteral("QX Settings"));
    for (int i = 0; i < kSensorCount; ++i)
        SSTab_->addTab(build_param_tab(i), QString());

    Cmd_ok_ = new QPushButton(QStringLiteral("OK"), this);
    Cmd_ok_->setObjectName(QStringLiteral("Cmd_ok"));
    // Only OK takes Enter, because Refresh and Cancel turn off auto-default.
    Cmd_ok_->setDefault(true);
    cmd_Refresh_ = new QPushButton(QStringLiteral("Refresh"), this);
    cmd_Refresh_->setObjectName(QStringLiteral("cmd_Refresh"));
    cmd_Refresh_->setAutoDefault(false);
    cmd_cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cmd_cancel_->setObjectName(QStringLiteral("cmd_cancel"));
    cmd_cancel_->setAutoDefault(false);
    connect(Cmd_ok_, &QPushButton::clicked, this, &frmSetup::Cmd_ok_Click);
    connect(cmd_Refresh_, &QPushButton::clicked, this, &frmSetup::cmd_Refresh_Click);
    // Cancel saves nothing. Values that the immediate handlers already wrote into the model stay.
    connect(cmd_cancel_, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Cmd_ok_);
    buttons->addStretch();
    buttons->addWidget(cmd_Refresh_);
    buttons->addStretch();
    buttons->addWidget(cmd_cancel_);
    auto* column = new QVBoxLayout(this);
    menu_bar_ = new QMenuBar(this);
    build_menu(menu_bar_);
    column->setMenuBar(menu_bar_);
    column->addWidget(SSTab_);
    column->addLayout(buttons);
    // The dialog keeps the size of its layout and cannot be resized.
    column->setSizeConstraint(QLayout::SetFixedSize);

    // Form_Load
    for (std::size_t k = 0; k < std::size(kChartChannelSwitches); ++k)
        XY_Chart_items_[k]->setChecked(d_.m.*kChartChannelSwitches[k].flag() != 0);
    // While logging runs, the chart menu and the menu bar are hidden and the settings frame is
    // disabled.
    const bool logging = d_.m.logging_active;
    XY_Chart_->menuAction()->setVisible(!logging);
    menu_bar_->setVisible(!logging);
    frame_comport_->setEnabled(!logging);
    // Fills the parameter tabs, the sensor rows, the count and autostart from the model.
    refresh_para();
    // The first sensor's tab once it can be shown (its status has come):
    // a disabled current tab would make the tab bar pick some other sensor's.
    SSTab_->setCurrentIndex(logging && SSTab_->isTabEnabled(1) ? 1 : 0);
}

// Creates the settings page and keeps each control in a member. The page has no parent until
// addTab takes it.
QWidget* frmSetup::build_settings_tab()
{
    auto* page = new QWidget;
    frame_comport_ = new QGroupBox(QStringLiteral("Settings"), page);
    frame_comport_->setObjectName(QStringLiteral("frame_comport"));

    Text_num_sensors_ = new QLineEdit(frame_comport_);
    Text_num_sensors_->setObjectName(QStringLiteral("Text_num_sensors"));
    // Read-only: the count changes only through the up_down, whose valueChanged goes to
    // scroll_max_commport_Change.
    Text_num_sensors_->setReadOnly(true);
    Text_num_sensors_->setFixedWidth(32);
    Text_num_sensors_->setAlignment(Qt::AlignCenter);
    // The count is kept between 1 and kSensorCount.
    scroll_max_commport_ = new up_down(1, kSensorCount, frame_comport_);
    scroll_max_commport_->setObjectName(QStringLiteral("scroll_max_commport"));
    connect(scroll_max_commport_, &up_down::valueChanged, this, &frmSetup::scroll_max_commport_Change);
    auto* count = new QHBoxLayout;
    count->addWidget(new QLabel(QStringLiteral("Number of connected sensors"), frame_comport_));
    count->addWidget(Text_num_sensors_);
    count->addWidget(scroll_max_commport_);
    count->addStretch();

    diffmode_group_ = new QButtonGroup(this);
    // Button id 1 is firing order and id 0 is geometric order. Firing order is listed first, and
    // the id is the value stored in speedbar_mode.
    Opt_diffmode_[1] = new QRadioButton(QStringLiteral("Difference diagrams in engine firing order"), frame_comport_);
    Opt_diffmode_[0] =
        new QRadioButton(QStringLiteral("Difference diagrams in engine geometric order "), frame_comport_);
    auto* Frame_events = new QGroupBox(QStringLiteral("All events logfile"), frame_comport_);
    Frame_events->setObjectName(QStringLiteral("Frame_events"));
    event_group_ = new QButtonGroup(this);
    Opt_event_[0] = new QRadioButton(QStringLiteral("disabled"), Frame_events);
    Opt_event_[1] = new QRadioButton(QStringLiteral("enabled"), Frame_events);
    // In both groups the ids equal the array indices, so idClicked passes the stored value
    // straight to the handlers.
    for (int k = 0; k < 2; ++k) {
        Opt_diffmode_[k]->setObjectName(QStringLiteral("Opt_diffmode_%1").arg(k));
        diffmode_group_->addButton(Opt_diffmode_[k], k);
        Opt_event_[k]->setObjectName(QStringLiteral("Opt_event_%1").arg(k));
        event_group_->addButton(Opt_event_[k], k);
    }
    connect(diffmode_group_, &QButtonGroup::idClicked, this, &frmSetup::Opt_diffmode_Click);
    connect(event_group_, &QButtonGroup::idClicked, this, &frmSetup::Opt_event_Click);
    auto* events = new QVBoxLayout(Frame_events);
    events->addWidget(Opt_event_[0]);
    events->addWidget(Opt_event_[1]);

    Text_evtlogfile_path_ = settings_text("Text_evtlogfile_path", 360, frame_comport_);
    cmd_browse_evtpath_ = browse_button(frame_comport_);
    cmd_browse_evtpath_->setObjectName(QStringLiteral("cmd_browse_evtpath"));
    connect(cmd_browse_evtpath_, &QPushButton::clicked, this, &frmSetup::cmd_browse_evtpath_Click);
    auto* evtpath = new QHBoxLayout;
    evtpath->addWidget(new QLabel(QStringLiteral("QX system  all events logfile path"), frame_comport_));
    evtpath->addWidget(Text_evtlogfile_path_);
    evtpath->addWidget(cmd_browse_evtpath_);
    evtpath->addStretch();

    auto* line = new QFrame(frame_comport_);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto* table = new QGridLayout;
    // Title c goes into column c+1 above the cells. The empty title sits over the Browse buttons
    // in column 7, and Testsignal sits over the check boxes in column 8.
    const char* titles[] = {"Comport",          "Alarmrel 1",   "Alarmrel 2", "Sensor location",
                            "engine type code", "Logfile path", "",           "Testsignal"};
    for (int c = 0; c < int(std::size(titles)); ++c)
        table->addWidget(new QLabel(QLatin1String(titles[c]), frame_comport_), 0, c + 1);
    for (int i = 0; i < kSensorCount; ++i) {
        row_controls& r = rows_[i];
        r.caption = new QLabel(QStringLiteral("Sensor %1").arg(i + 1), frame_comport_);
        r.Select_com = new QComboBox(frame_comport_);
        r.Select_com->setObjectName(QStringLiteral("Select_com_%1").arg(i));
        // The text is editable but NoInsert adds nothing to the list. The event filter checks the
        // typed port when the focus leaves.
        r.Select_com->setEditable(true);
        r.Select_com->setInsertPolicy(QComboBox::NoInsert);
        r.Select_com->setFixedWidth(96);
        r.Select_com->installEventFilter(this);
        r.Text_alm1 = settings_text("Text_alm1", 110, frame_comport_);
        r.Text_alm2 = settings_text("Text_alm2", 110, frame_comport_);
        r.Text_sensor_loc = settings_text("Text_sensor_loc", 160, frame_comport_);
        r.Text_type_code = settings_text("Text_type_code", 120, frame_comport_);
        r.Text_logfile_path = settings_text("Text_logfile_path", 240, frame_comport_);
        r.cmd_browse_path = browse_button(frame_comport_);
        r.Check_tst = new QCheckBox(frame_comport_);
        r.Check_tst->setObjectName(QStringLiteral("Check_tst_%1").arg(i));
        // Each lambda captures its own row index, so all rows share the same handlers.
        connect(r.cmd_browse_path, &QPushButton::clicked, this, [this, i] { cmd_browse_path_Click(i); });
        connect(r.Check_tst, &QCheckBox::clicked, this, [this, i] { Check_tst_Click(i); });
        QWidget* cells[] = {r.caption,         r.Select_com,     r.Text_alm1,         r.Text_alm2,
                            r.Text_sensor_loc, r.Text_type_code, r.Text_logfile_path, r.cmd_browse_path};
        for (int c = 0; c < int(std::size(cells)); ++c)
            table->addWidget(cells[c], i + 1, c);
        // The check box goes in the column after the eight cells and is centred under its title.
        table->addWidget(r.Check_tst, i + 1, int(std::size(cells)), Qt::AlignCenter);
    }

    // In the room under the table, which the taller parameter tabs leave.
    auto* below_table = new QFrame(frame_comport_);
    below_table->setFrameShape(QFrame::HLine);
    below_table->setFrameShadow(QFrame::Sunken);
    Check_autostart_ = new QCheckBox(QStringLiteral("Start logging when the program starts"), frame_comport_);
    Check_autostart_->setObjectName(QStringLiteral("Check_autostart"));

    auto* inner = new QVBoxLayout(frame_comport_);
    inner->addLayout(count);
    inner->addWidget(Opt_diffmode_[1]);
    inner->addWidget(Opt_diffmode_[0]);
    inner->addWidget(Frame_events, 0, Qt::AlignLeft);
    inner->addLayout(evtpath);
    inner->addWidget(line);
    inner->addLayout(table);
    inner->addWidget(below_table);
    inner->addWidget(Check_autostart_);
    inner->addStretch();
    auto* outer = new QVBoxLayout(page);
    outer->addWidget(frame_comport_);
    return page;
}

void frmSetup::setup_frame_commport()
{
    // The count is clamped to 0..kSensorCount, so an out-of-range count cannot index past the row
    // arrays; for example, 7 with kSensorCount 4 fills four rows.
    const int configured = std::clamp<int>(num_sensors_, 0, kSensorCount);
    // A sensor the start-up did not configure shows what the file keeps for it.
    for (int i = 0; i < configured; ++i)
        if (d_.m.sensor_keys_unread[i])
            load_sensor_keys(d_.m, d_.settings, i);
    // Copies the model's ports. Select_com_Validate edits this copy, and save_parameter passes it
    // on, so the model changes only on OK.
    sel_comport_ = d_.m.comport;
    select_option(event_group_, d_.m.eventfile_ena_new);
    select_option(diffmode_group_, d_.m.speedbar_mode);
    const bool editable = !d_.m.logging_active;
    // Each configured row is marked shown_, so OK takes its texts. Its list is rebuilt with the
    // port number as data and the device path as a tooltip.
    for (int i = 0; i < configured; ++i) {
        shown_[i] = true;
        row_controls& r = rows_[i];
        r.Select_com->clear();
        for (const std::int16_t port : d_.m.serial_ports) {
            r.Select_com->addItem(port_entry_text(port), port);
            r.Select_com->setItemData(r.Select_com->count() - 1, d_.ports.device_path(port), Qt::ToolTipRole);
        }
        // Selects the port only after the list is filled; a port the list does not offer leaves no
        // selection.
        show_port(i, d_.m.comport[i]);
        const sensor_rec& s = d_.m.sensors[i];
        r.Text_sensor_loc->setText(s.location);
        r.Text_type_code->setText(s.typecode);
        r.Text_logfile_path->setText(s.logpath);
        r.Text_alm1->setText(s.text_almrel1);
        r.Text_alm2->setText(s.text_almrel2);
        r.Check_tst->setChecked(s.tstsig_visible != 0);
        set_row_enabled(i, editable);
        scroll_max_commport_->setEnabled(editable);
    }
    // Rows beyond the count are emptied and disabled. Their shown_ marks stay, so a row shown
    // earlier still goes to OK after the count is lowered.
    for (int i = configured; i < kSensorCount; ++i) {
        rows_[i].Select_com->clear();
        set_row_enabled(i, false);
    }
    // The event-log path box and its Browse button follow the same logging lock as the rows.
    Text_evtlogfile_path_->setText(d_.m.evtpath);
    Text_evtlogfile_path_->setEnabled(editable);
    cmd_browse_evtpath_->setEnabled(editable);
}

// The entry of the port, or no selection when the list does not offer it.
void frmSetup::show_port(int row, std::int16_t port)
{
    QComboBox* list = rows_[row].Select_com;
    // findData returns -1 for a port that is not listed, and index -1 selects nothing.
    list->setCurrentIndex(list->findData(port));
}

void frmSetup::set_row_enabled(int row, bool enabled)
{
    const row_controls& r = rows_[row];
    // The caption is not in this list, so "Sensor n" stays enabled for every row.
    for (QWidget* w :
         std::initializer_list<QWidget*>{r.Select_com, r.Text_alm1, r.Text_alm2, r.Text_sensor_loc, r.Text_type_code,
                                         r.Text_logfile_path, r.cmd_browse_path, r.Check_tst})
        w->setEnabled(enabled);
}

// Refilling the rows also resets their texts and ports to the model values, so edits not yet saved
// are lost when the count changes.
void frmSetup::scroll_max_commport_Change(int value)
{
    Text_num_sensors_->setText(QString::number(value));
    num_sensors_ = static_cast<std::int16_t>(value);
    setup_frame_commport();
}

bool frmSetup::Select_com_Validate(int row)
{
    const QString text = rows_[row].Select_com->currentText();
    // Turns the list text into a port number. An empty result means the text cannot be a port, so
    // the last accepted port is shown again and a warning box opens.
    const std::optional<std::int16_t> port = port_from_list_text(text);
    if (!port) {
        show_port(row, sel_comport_[row]);
        d_.boxes.show(port_out_of_range_text(text), app_title(), box_buttons::ok, box_icon::warning);
        return false;
    }
    // An accepted port goes only into the window's copy; the model gets it through OK.
    sel_comport_[row] = *port;
    return true;
}

// A button pressed from the keyboard takes no focus from the list, so the list
// is committed here as it would be on losing the focus.
bool frmSetup::commit_focused_port_list()
{
    // Only the focused list needs checking, because the others were checked when they lost the
    // focus.
    for (int i = 0; i < kSensorCount; ++i)
        if (rows_[i].Select_com->hasFocus())
            return Select_com_Validate(i);
    return true;
}

bool frmSetup::eventFilter(QObject* watched, QEvent* e)
{
    // closing_ is set in done, so closing the dialog, which also moves the focus, runs no check
    // and shows no box.
    if (e->type() == QEvent::FocusOut && !closing_) {
        // Opening the list's own popup, a menu or another window is no leaving.
        const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
        if (why != Qt::PopupFocusReason && why != Qt::ActiveWindowFocusReason && why != Qt::MenuBarFocusReason)
            for (int i = 0; i < kSensorCount; ++i)
                if (watched == rows_[i].Select_com)
                    Select_com_Validate(i);
    }
    // The event always passes on; the filter never consumes it.
    return QDialog::eventFilter(watched, e);
}

void frmSetup::done(int result)
{
    // Set before QDialog::done hides the window, because that hiding sends the focus-out the
    // filter would otherwise check.
    closing_ = true;
    QDialog::done(result);
}

void frmSetup::Check_tst_Click(int row)
{
    // Written into the model at once, so Cancel does not undo it.
    d_.m.sensors[row].tstsig_visible = rows_[row].Check_tst->isChecked() ? 1 : 0;
}

bool frmSetup::picked_path_fits(const QString& path)
{
    // folder_refusal returns a text only when the folder cannot be used, and that text goes into a
    // warning box.
    const std::optional<QString> refused = folder_refusal(QStringLiteral("The chosen folder"), path);
    if (refused)
        d_.boxes.show(*refused, app_title(), box_buttons::ok, box_icon::warning);
    return !refused;
}

void frmSetup::cmd_browse_path_Click(int row)
{
    // The picker leaves its folder in windows.browse_path. A cancelled pick or a refused folder
    // changes nothing; an accepted one goes into the model and the box at once.
    if (!d_.picker.pick(this) || !picked_path_fits(d_.windows.browse_path))
        return;
    d_.m.sensors[row].logpath = d_.windows.browse_path;
    rows_[row].Text_logfile_path->setText(d_.windows.browse_path);
}

void frmSetup::cmd_browse_evtpath_Click()
{
    // Unlike a sensor's log folder, the event-log folder fills only the text box and reaches the
    // model through OK.
    if (d_.picker.pick(this) && picked_path_fits(d_.windows.browse_path))
        Text_evtlogfile_path_->setText(d_.windows.browse_path);
}

// index is the button id, 0 or 1, and it is stored in the model at once.
void frmSetup::Opt_event_Click(int index) { d_.m.eventfile_ena_new = static_cast<std::int16_t>(index); }

void frmSetup::Opt_diffmode_Click(int index) { d_.m.speedbar_mode = static_cast<std::int16_t>(index); }

bool frmSetup::save_parameter()
{
    setup_edits edits;
    // Collects the window's values. A row never shown keeps the default in edits.rows, so its
    // model values are not replaced by empty boxes.
    edits.num_sensors = num_sensors_;
    edits.sel_comport = sel_comport_;
    for (int i = 0; i < kSensorCount; ++i) {
        const row_controls& r = rows_[i];
        if (shown_[i])
            edits.rows[i] = setup_row{r.Text_sensor_loc->text(), r.Text_type_code->text(), r.Text_logfile_path->text(),
                                      r.Text_alm1->text(), r.Text_alm2->text()};
    }
    edits.evtpath = Text_evtlogfile_path_->text();
    edits.autostart = Check_autostart_->isChecked();
    // The edits are checked before apply_setup runs, and a refusal only opens a warning box.
    if (const std::optional<QString> refused = setup_refusal(edits)) {
        d_.boxes.show(*refused, app_title(), box_buttons::ok, box_icon::warning);
        return false;
    }
    // When apply_setup reports failure, a critical box names the settings file's path and the
    // dialog stays open.
    if (apply_setup(d_.m, edits, d_.view, d_.settings))
        return true;
    d_.boxes.show(not_saved_text(QStringLiteral("Settings"), d_.settings.path()), app_title(), box_buttons::ok,
                  box_icon::critical);
    return false;
}

void frmSetup::Cmd_ok_Click()
{
    // Enter can press OK while a port list keeps the focus, so the typed port is checked first. A
    // bad port or a failed save keeps the dialog open.
    if (commit_focused_port_list() && save_parameter())
        accept();
}

void frmSetup::cmd_Refresh_Click()
{
    // The check result is ignored. refresh_para then reloads everything from the model, dropping
    // typed texts and port choices.
    commit_focused_port_list();
    refresh_para();
}

void show_frmSetup(setup_deps deps, QWidget* owner)
{
    // The dialog lives on the stack: exec blocks until it closes, and it is destroyed on return.
    frmSetup d(deps, owner);
    d.exec();
}

} // namespace vesk
