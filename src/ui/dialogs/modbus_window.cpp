/*
 * Builds and runs the non-modal Modbus TCP settings window. The constructor places the controls in
 * twip coordinates and adds the menus. It wires the text boxes straight to the manual_panel and
 * the modbus_client, then loads settings_data into the controls. Check boxes change settings_data
 * at once. The menu items persist through settings_store first and undo their check mark when that
 * write fails. Save validates and bounds every edit before apply_modbus_setup. The client's status
 * signal recolours the status field, and the panel writes its texts back through the
 * manual_panel_view overrides.
 */
#include "ui/dialogs/modbus_window.h"

#include "core/number_text.h"
#include "modbus/modbus_frame.h"
#include "modbus/register_round.h"
#include "ui/controls/design_font.h"
#include "ui/controls/palette.h"
#include "ui/dialogs/fixed_window.h"
#include "ui/logic/dialog_texts.h"
#include "ui/logic/main_layout.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>
#include <vector>

namespace vesk {

namespace {

// The window is designed in twips; labels and check boxes are placed by their corner.
QPoint twips_at(int left, int top) { return twips_to_pixels(left, top, 0, 0).topLeft(); }

// The size of the white client area; the menu bar sits above it in the window's layout.
constexpr int kClientWidthTwips = 8790;
constexpr int kClientHeightTwips = 8655;

// These tie the panel to the protocol limits: one box per register a single request can carry, and
// no box value above a register word.
static_assert(kRegisterBoxes == kMaxFrameRegisters, "a box for each register one request carries");
static_assert(kBoxValueMax == kRegisterMax, "a box sends at most the largest register word");
// With the start register at its highest, the last box (start + boxes - 1) must still name an
// existing register.
static_assert(kSendbaseMax + kRegisterBoxes - 1 <= kRegisterAddressMax, "a full panel ends at a register that exists");

// The background of the status field.
QColor colour_of(modbus_status s)
{
    switch (s) {
    case modbus_status::connected:
    case modbus_status::reset:
    case modbus_status::auto_reset:
    case modbus_status::written:
    case modbus_status::registers_read:
        return kGreen;
    case modbus_status::locked:
    case modbus_status::request_pending:
        return kYellow;
    case modbus_status::disconnected:
    case modbus_status::connect_failed:
    case modbus_status::not_connected:
    case modbus_status::out_of_range:
    case modbus_status::write_refused:
    case modbus_status::write_not_confirmed:
    case modbus_status::read_failed:
    case modbus_status::timed_out:
        return kAlarmRed;
    }
    // Reached only for a value outside the listed enumerators, e.g. one cast from an integer; it
    // shows red like a failure.
    return kAlarmRed;
}

// manual_panel_rule swaps between these two frame captions.
const QString kManualCaption = QStringLiteral("TCP IP manual transmission to holding registers");
const QString kCyclicCaption = QStringLiteral("TCP IP FC16 transmission to holding registers");

// What a closing reason shows, and whether the close is cancelled; in the order of close_reason.
struct unload_reason {
    const char* text;
    bool cancel;
};
// Indexed by the close_reason value. The first entry, operator_closes, is the only one that
// cancels, so the close box is refused while the other five reasons let the window close.
constexpr std::array<unload_reason, 6> kUnloadReasons{{
    {"User tries to close the form via the \"X\" ! Please use 'close' button below !", true},
    {"The Unload statement is invoked from code.", false},
    {"The current Microsoft Windows operating environment session is ending.", false},
    {"The Microsoft Windows Task Manager is closing the application.", false},
    {"An MDI child form is closing because the MDI form is closing.", false},
    {"A form is closing because its owner is closing.", false},
}};

// The system set-up in a few boxes: sensor, Evaluator, logging computer and the
// data server, the last two linked by Modbus TCP/IP.
class setup_picture : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QStringList names{QStringLiteral("Sensor at the engine"), QStringLiteral("Evaluator"),
                                QStringLiteral("Logging computer"), QStringLiteral("Data server")};
        // Four boxes, each a ninth of the height, with five equal gaps; e.g. a height of 387 px
        // gives box_h 43 and gap (387 - 172) / 5 = 43.
        const int box_h = height() / 9;
        const int gap = (height() - 4 * box_h) / 5;
        const QRect box(width() / 5, gap, width() * 3 / 5, box_h);
        for (int i = 0; i < names.size(); ++i) {
            const QRect r = box.translated(0, i * (box_h + gap));
            p.setPen(QPen(Qt::black, 1.5));
            p.setBrush(QColor(0xE8, 0xF0, 0xFF));
            p.drawRoundedRect(r, 6, 6);
            p.drawText(r, Qt::AlignCenter, names[i]);
            // Three connecting lines, from each box's bottom down through the gap to the next box.
            if (i + 1 < names.size()) {
                const int x = r.center().x();
                p.drawLine(x, r.bottom(), x, r.bottom() + gap);
            }
        }
        // gap + 3 * box_h + 2 * gap is the top of the third gap, between the logging computer and
        // the data server; the caption sits 8 px right of the line there.
        const QRect last_gap(box.center().x() + 8, gap + 3 * box_h + 2 * gap, width() / 2, gap);
        p.drawText(last_gap, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Modbus TCP/IP"));
    }
};

QLabel* label(const QString& text, QWidget* parent, QPoint at)
{
    auto* l = new QLabel(text, parent);
    l->move(at);
    // Only the corner is given, so the label takes the size of its text.
    l->adjustSize();
    return l;
}

QLineEdit* box(const QString& text, QWidget* parent, QRect at)
{
    auto* b = new QLineEdit(text, parent);
    b->setGeometry(at);
    b->setTextMargins(0, 0, 0, 0);
    return b;
}

QPushButton* button(const QString& text, QWidget* parent, QRect at)
{
    auto* b = new QPushButton(text, parent);
    b->setGeometry(at);
    // Keeps a focused button from becoming the default one.
    b->setAutoDefault(false);
    return b;
}

QCheckBox* check(QWidget* parent, QPoint at)
{
    auto* c = new QCheckBox(parent);
    c->move(at);
    c->adjustSize();
    return c;
}

} // namespace

// fill_from_settings must come last: its setText and setChecked calls fire the textChanged and
// toggled connections made by the three calls before it.
modbus_window::modbus_window(modbus_window_deps deps, QWidget* owner)
    : QWidget(owner, Qt::Window | kFixedWindowHints), d_(std::move(deps))
{
    setObjectName(QStringLiteral("modbus_window"));
    setWindowTitle(caption());
    setFont(design_font(8.25));

    build_controls();
    build_menus();
    connect_boxes();
    fill_from_settings();
}

// The panel keeps a pointer to this view, so it is cleared before the window's widgets go.
modbus_window::~modbus_window() { d_.panel.attach_view(nullptr); }

void modbus_window::build_controls()
{
    auto* client_area = new QWidget(this);
    client_area->setFixedSize(twips_to_pixels(0, 0, kClientWidthTwips, kClientHeightTwips).size());
    client_area->setAutoFillBackground(true);
    QPalette white = client_area->palette();
    white.setColor(QPalette::Window, Qt::white);
    client_area->setPalette(white);

    manual_panel_frame_ = new QGroupBox(kManualCaption, client_area);
    manual_panel_frame_->setGeometry(twips_to_pixels(120, 120, 8535, 5895));
    // Boxes fill columns of 15: box k sits in column k / 15, row k % 15; e.g. box 17 is column 1,
    // row 2, at twips (1200, 1080).
    for (int k = 0; k < kRegisterBoxes; ++k) {
        const int column = k / 15;
        const int row = k % 15;
        register_boxes_[static_cast<std::size_t>(k)] = box(
            QStringLiteral("0"), manual_panel_frame_, twips_to_pixels(360 + 840 * column, 360 + 360 * row, 735, 285));
    }
    label(QStringLiteral("Start register"), manual_panel_frame_, twips_at(7080, 2160));
    start_register_edit_ = box(QStringLiteral("0"), manual_panel_frame_, twips_to_pixels(7080, 2400, 855, 285));
    label(QStringLiteral("number max.123"), manual_panel_frame_, twips_at(7080, 2760));
    register_count_edit_ = box(QStringLiteral("10"), manual_panel_frame_, twips_to_pixels(7080, 3000, 855, 285));
    read_button_ =
        button(QStringLiteral("Read registers"), manual_panel_frame_, twips_to_pixels(7080, 3360, 1335, 495));
    write_button_ =
        button(QStringLiteral("Write Registers"), manual_panel_frame_, twips_to_pixels(7080, 3960, 1335, 495));
    connect_button_ = button(QStringLiteral("Connect"), manual_panel_frame_, twips_to_pixels(7080, 4560, 1335, 495));
    disconnect_button_ =
        button(QStringLiteral("Disconnect"), manual_panel_frame_, twips_to_pixels(7080, 5160, 1335, 495));

    system_picture_ = new setup_picture(client_area);
    system_picture_->setGeometry(twips_to_pixels(1560, 120, 5700, 5790));

    auto* parameters_frame = new QGroupBox(QStringLiteral("TCP IP parameters"), client_area);
    parameters_frame->setGeometry(twips_to_pixels(120, 6120, 8535, 1935));
    label(QStringLiteral("Target IP address"), parameters_frame, twips_at(240, 360));
    ip_address_edit_ = box({}, parameters_frame, twips_to_pixels(240, 600, 1335, 285));
    label(QStringLiteral("Target IP port"), parameters_frame, twips_at(240, 1200));
    ip_port_edit_ = box({}, parameters_frame, twips_to_pixels(240, 1440, 1335, 285));

    auto_connection_check_ = check(parameters_frame, twips_at(1800, 240));
    label(QStringLiteral("Enable automatic TCP IP connection"), parameters_frame, twips_at(2040, 240));
    auto* regbase_label = new QLabel(QStringLiteral("Register base address  0 - 62300"), parameters_frame); // Label3
    regbase_label->setGeometry(twips_to_pixels(1800, 720, 1695, 420));
    regbase_label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    regbase_label->setWordWrap(true);
    register_base_edit_ = box({}, parameters_frame, twips_to_pixels(3600, 720, 855, 285));
    linear_data_check_ = check(parameters_frame, twips_at(5280, 240));
    label(QStringLiteral("Enable linear data over  TCP IP"), parameters_frame, twips_at(5520, 240));
    system_status_check_ = check(parameters_frame, twips_at(5280, 600));
    label(QStringLiteral("Enable system status over TCP IP"), parameters_frame, twips_at(5520, 600));
    differential_data_check_ = check(parameters_frame, twips_at(5280, 960));
    label(QStringLiteral("Enable differential data over TCP IP"), parameters_frame, twips_at(5520, 960));

    auto* status_label = new QLabel(QStringLiteral("Status"), parameters_frame); // Label5
    status_label->setGeometry(twips_to_pixels(3720, 1200, 975, 240));
    status_label->setAlignment(Qt::AlignCenter);
    // Read-only and unfocusable, so only show_status writes it.
    status_field_ = box({}, parameters_frame, twips_to_pixels(1800, 1440, 4815, 285));
    status_field_->setReadOnly(true);
    status_field_->setFocusPolicy(Qt::NoFocus);
    status_field_->setFont(design_font(8.25, true));

    save_button_ = button(QStringLiteral("Save parameters"), parameters_frame, twips_to_pixels(6840, 1320, 1455, 495));
    close_button_ = button(QStringLiteral("close"), client_area, twips_to_pixels(3600, 8160, 1455, 375));

    connect(auto_connection_check_, &QCheckBox::toggled, this, &modbus_window::set_auto_connection);
    connect(linear_data_check_, &QCheckBox::toggled, this, &modbus_window::set_linear_data);
    connect(differential_data_check_, &QCheckBox::toggled, this, &modbus_window::set_differential_data);
    connect(system_status_check_, &QCheckBox::toggled, this, &modbus_window::set_system_status);
    modbus_client& client = d_.client;
    connect(read_button_, &QPushButton::clicked, this, &modbus_window::read_registers);
    connect(write_button_, &QPushButton::clicked, this, &modbus_window::write_registers);
    // The lambdas hold the client referenced by the deps, which must outlive this window.
    connect(connect_button_, &QPushButton::clicked, this, [&client] { client.connect_to_server(); });
    connect(disconnect_button_, &QPushButton::clicked, this, [&client] { client.disconnect_and_unlock(); });
    connect(save_button_, &QPushButton::clicked, this, &modbus_window::save_settings);
    connect(close_button_, &QPushButton::clicked, this, &modbus_window::hide_window);

    // No margins or spacing, so the window is the client area plus the menu bar, fixed in size.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(client_area);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void modbus_window::build_menus()
{
    auto* bar = new QMenuBar(this);
    // setMenuBar needs the layout made in build_controls, so build_menus must run after it.
    layout()->setMenuBar(bar);

    QMenu* view_menu = bar->addMenu(QStringLiteral("View"));
    register_view_action_ = view_menu->addAction(QStringLiteral("Register Content"));
    register_view_action_->setCheckable(true);
    // fill_from_settings sets the real state from REGView.
    register_view_action_->setChecked(true);
    connect(register_view_action_, &QAction::triggered, this, &modbus_window::switch_register_view);

    reset_connection_action_ = bar->addAction(QStringLiteral("Reset connection"));
    modbus_client& client = d_.client;
    connect(reset_connection_action_, &QAction::triggered, this, [&client] { client.reset_by_operator(); });

    QMenu* data_refresh = bar->addMenu(QStringLiteral("Data refresh"));
    const std::array<QString, 3> names{QStringLiteral("slow"), QStringLiteral("medium"), QStringLiteral("fast")};
    // All three start checked; fill_from_settings leaves exactly one checked only when IPRefresh
    // is 0 to 2.
    for (std::size_t i = 0; i < refresh_.size(); ++i) {
        refresh_[i] = data_refresh->addAction(names[i]);
        refresh_[i]->setCheckable(true);
        refresh_[i]->setChecked(true);
    }
    // The item's position is the option number that choose_refresh saves as IPRefresh.
    connect(refresh_[0], &QAction::triggered, this, &modbus_window::choose_slow_refresh);
    connect(refresh_[1], &QAction::triggered, this, &modbus_window::choose_medium_refresh);
    connect(refresh_[2], &QAction::triggered, this, &modbus_window::choose_fast_refresh);
}

// What is typed reaches the panel and the client at once: the client connects
// to the boxes, not to the saved settings.
void modbus_window::connect_boxes()
{
    manual_panel& panel = d_.panel;
    connect(start_register_edit_, &QLineEdit::textChanged, this,
            [&panel](const QString& t) { panel.sendbase_typed(t); });
    connect(register_count_edit_, &QLineEdit::textChanged, this,
            [&panel](const QString& t) { panel.regnumber_typed(t); });
    for (int k = 0; k < kRegisterBoxes; ++k)
        connect(register_boxes_[static_cast<std::size_t>(k)], &QLineEdit::textChanged, this,
                [&panel, k](const QString& t) { panel.register_typed(k, t); });
    // Either box re-aims the client on any change, even before Save.
    connect(ip_address_edit_, &QLineEdit::textChanged, this, &modbus_window::aim_client);
    connect(ip_port_edit_, &QLineEdit::textChanged, this, &modbus_window::aim_client);
    modbus_client& client = d_.client;
    connect(&client, &modbus_client::status_changed, this, &modbus_window::show_status);
    connect(&client, &modbus_client::registers_read, this,
            [&panel](const std::vector<std::uint16_t>& registers) { panel.show_read_answer(registers); });
}

void modbus_window::aim_client()
{
    d_.client.set_remote_host(ip_address_edit_->text());
    // The port is converted on each keystroke, so while typing, e.g. "50" for 502, the client is
    // aimed at 50.
    d_.client.set_remote_port(to_int32(val(ip_port_edit_->text())));
}

void modbus_window::fill_from_settings()
{
    settings_data& m = d_.m;
    ip_address_edit_->setText(m.IPAdr);
    ip_port_edit_->setText(QString::number(m.IPport));
    register_base_edit_->setText(QString::number(m.REGBase));
    // setText fires textChanged only when the text differs; an address setting equal to the box's
    // empty text would never aim the client, so it is done here.
    aim_client();
    // The panel has loaded the start register and the count by now.
    d_.panel.attach_view(this);
    // Shows the status as it stands now; later changes arrive through status_changed.
    show_status(d_.client.status(), d_.client.status_text());

    // A box that changes runs its click handling, as if the operator had clicked it.
    auto_connection_check_->setChecked(m.IPAutoC == 1);
    linear_data_check_->setChecked(m.IPenaTRS == 1);
    differential_data_check_->setChecked(m.IPpolar == 1);
    system_status_check_->setChecked(m.IPsysstat == 1);
    // toggled fires only on a change, so when all three block flags are 0 no slot ran; this call
    // still sets the panel's state and caption.
    manual_panel_rule();

    show_register_view(m.REGView == 1);
    // A stored IPRefresh above 2 leaves all three items checked as built.
    if (m.IPRefresh < refresh_.size())
        for (std::size_t i = 0; i < refresh_.size(); ++i)
            refresh_[i]->setChecked(i == m.IPRefresh);
}

void modbus_window::present()
{
    // Centred only the first time and only when it has an owner; later shows keep where the
    // operator put it.
    if (!centred_ && parentWidget()) {
        // adjustSize first, so rect() has its final size before the centre is taken.
        adjustSize();
        move(parentWidget()->geometry().center() - rect().center());
        centred_ = true;
    }
    show();
    raise();
    activateWindow();
}

// --- check boxes ---

void modbus_window::set_auto_connection()
{
    d_.m.IPAutoC = auto_connection_check_->isChecked() ? 1 : 0;
    // Unchecking leaves the timer running: its ticks then do nothing.
    if (d_.m.IPAutoC == 1 && !d_.cycle_timer.enabled())
        d_.cycle_timer.set_enabled(true);
}

void modbus_window::set_linear_data()
{
    d_.m.IPenaTRS = linear_data_check_->isChecked() ? 1 : 0;
    manual_panel_rule();
}

void modbus_window::set_differential_data()
{
    d_.m.IPpolar = differential_data_check_->isChecked() ? 1 : 0;
    manual_panel_rule();
}

void modbus_window::set_system_status()
{
    d_.m.IPsysstat = system_status_check_->isChecked() ? 1 : 0;
    manual_panel_rule();
}

// The manual panel is locked while the cyclic blocks use its boxes.
void modbus_window::manual_panel_rule()
{
    const settings_data& m = d_.m;
    // Any one of the three block groups locks the panel; e.g. IPpolar alone at 1 disables it and
    // shows the FC16 caption.
    const bool cyclic = m.IPenaTRS == 1 || m.IPpolar == 1 || m.IPsysstat == 1;
    manual_panel_frame_->setEnabled(!cyclic);
    manual_panel_frame_->setTitle(cyclic ? kCyclicCaption : kManualCaption);
}

// --- manual requests ---

// The boxes stay as typed unless the link can take a request.
void modbus_window::read_registers()
{
    if (!d_.client.check_manual_request())
        return;
    // bounded_range clamps the start and count; per the comment in save_settings, it also rewrites
    // their boxes to the bounded values.
    const manual_range range = d_.panel.bounded_range();
    d_.client.read_registers(range.start, range.count);
}

void modbus_window::write_registers()
{
    if (!d_.client.check_manual_request())
        return;
    const manual_range range = d_.panel.bounded_range();
    // Only a write checks the range with the client before any values are taken.
    if (!d_.client.check_range(range.start, range.count))
        return;
    // One value is taken for each of the first range.count boxes.
    const std::vector<std::int32_t> values = d_.panel.write_values(range.count);
    d_.client.write_registers(range.start, values);
}

// --- save and close ---

modbus_edits modbus_window::edits() const
{
    return {ip_address_edit_->text(), ip_port_edit_->text(), register_base_edit_->text(), register_count_edit_->text(),
            start_register_edit_->text()};
}

void modbus_window::save_settings()
{
    // A refusal shows its text and changes nothing: no box, no setting and no client.
    if (const std::optional<QString> refusal = modbus_setup_refusal(edits())) {
        d_.box.show(*refusal, app_title(), box_buttons::ok, box_icon::warning);
        return;
    }
    const modbus_edits bounded = bounded_modbus_edits(edits());
    // Writing the bounded port back fires textChanged, which re-aims the client at the bounded
    // port.
    ip_port_edit_->setText(bounded.port);
    register_base_edit_->setText(bounded.regbase);
    // The start register and count boxes take the bounds of a manual request.
    d_.panel.bounded_range();
    // edits() is read again so that apply_modbus_setup gets the bounded texts.
    if (!apply_modbus_setup(d_.m, edits(), d_.settings, d_.link))
        report_not_saved(QStringLiteral("Modbus TCP settings"));
}

void modbus_window::report_not_saved(const QString& what)
{
    // The text names the settings file path, so the operator can see which file did not take the
    // change.
    d_.box.show(not_saved_text(what, d_.settings.path()), app_title(), box_buttons::ok, box_icon::critical);
}

void modbus_window::hide_window() { hide(); }

bool modbus_window::query_close(close_reason reason)
{
    const auto index = static_cast<std::size_t>(reason);
    // An index outside the table asks for no box and never cancels.
    if (index >= kUnloadReasons.size())
        return false;
    const unload_reason& r = kUnloadReasons[index];
    // A box of this window, so that it is this window, not the main window, that is in front afterwards.
    d_.box.show_over(this, QString::fromUtf8(r.text), app_title(), box_buttons::ok, box_icon::none);
    return r.cancel;
}

void modbus_window::closeEvent(QCloseEvent* e)
{
    // Only the operator closes it (close box, window menu): the program hides it,
    // and its end does not pass through here.
    if (query_close(close_reason::operator_closes))
        e->ignore();
    else
        e->accept();
}

// --- menus ---

void modbus_window::choose_slow_refresh() { choose_refresh(0); }
void modbus_window::choose_medium_refresh() { choose_refresh(1); }
void modbus_window::choose_fast_refresh() { choose_refresh(2); }

void modbus_window::choose_refresh(int option)
{
    // option is 0 to 2, coming only from the three slots above.
    QAction* chosen = refresh_[static_cast<std::size_t>(option)];
    // The action has toggled itself already: unchecked now means it was checked.
    if (!chosen->isChecked()) {
        // Clicking the item already checked keeps it checked and saves nothing.
        chosen->setChecked(true);
        return;
    }
    if (!d_.settings.write(keys::IPRefresh, option)) {
        // The new item is unchecked again, and the previously checked one was never touched, so
        // the menu still shows the stored choice.
        chosen->setChecked(false);
        report_not_saved(QStringLiteral("The data refresh setting"));
        return;
    }
    // Exclusive by hand: each item except the chosen one is unchecked.
    for (QAction* a : refresh_)
        a->setChecked(a == chosen);
    d_.m.IPRefresh = static_cast<std::uint8_t>(option);
    // When modbus_cycle_ms gives no interval, IPRefresh still changes but the timer keeps its
    // period.
    if (const std::optional<int> ms = modbus_cycle_ms(option))
        d_.cycle_timer.set_interval(*ms);
}

void modbus_window::switch_register_view()
{
    // The action has toggled itself already.
    const bool panel = register_view_action_->isChecked();
    // The setting is written first; on failure the check mark goes back and neither the view nor
    // REGView changes.
    if (!d_.settings.write(keys::REGView, panel ? 1 : 0)) {
        register_view_action_->setChecked(!panel);
        report_not_saved(QStringLiteral("The register view setting"));
        return;
    }
    show_register_view(panel);
    d_.m.REGView = panel ? 1 : 0;
}

void modbus_window::show_register_view(bool panel)
{
    // Keeps the menu mark in step when called from fill_from_settings.
    register_view_action_->setChecked(panel);
    manual_panel_frame_->setVisible(panel);
    system_picture_->setVisible(!panel);
}

// --- the client's status and the manual panel ---

void modbus_window::show_status(modbus_status status, const QString& text)
{
    status_field_->setText(text);
    QPalette p = status_field_->palette();
    // Base is the edit's background; the text stays black on each of the three colours.
    p.setColor(QPalette::Base, colour_of(status));
    p.setColor(QPalette::Text, Qt::black);
    status_field_->setPalette(p);
}

namespace {

// Only a text that differs: setting the same one again would move the operator's cursor.
void show_in(QLineEdit* box, const QString& text)
{
    if (box->text() != text)
        box->setText(text);
}

} // namespace

void modbus_window::show_sendbase(const QString& text) { show_in(start_register_edit_, text); }
void modbus_window::show_regnumber(const QString& text) { show_in(register_count_edit_, text); }

void modbus_window::show_register(int k, const QString& text)
{
    // An index outside the boxes is ignored.
    if (k >= 0 && k < kRegisterBoxes)
        show_in(register_boxes_[static_cast<std::size_t>(k)], text);
}

} // namespace vesk
