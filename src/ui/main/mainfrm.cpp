/*
 * Builds the main window's widgets and menus and turns the operator's clicks, double-clicks and
 * menu choices into signals. The constructor builds the client area, then the menus, then the
 * gesture connections; this order is needed because the wiring uses the panels, option buttons,
 * logo and event-line edit made before it. Layout lives in geom_: a canvas resize or a restore
 * from minimized recomputes it with layout_main and pushes it to every widget through
 * apply_geometry. A zoom click re-applies only two panels. A close request must get past the open
 * stop dialog, then the close handling.
 */
#include "ui/main/mainfrm.h"

#include "ui/controls/design_font.h"
#include "ui/controls/event_lines_box.h"
#include "ui/controls/palette.h"
#include "ui/controls/palette_colour.h"
#include "ui/main/click_label.h"
#include "ui/main/close_handling.h"
#include "ui/main/logo_frame.h"
#include "ui/main/mainfrm_log.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStatusBar>

namespace vesk {

namespace {

// Time-resolution options and their labels, in twips inside the frame.
constexpr double kOptionLeft = 240, kOptionTop = 300, kOptionStep = 270, kOptionSize = 255;
// Each option row lies kOptionStep twips below the previous one, so option 3's top is 300 + 3 ×
// 270 = 1110 twips.
constexpr double kOptionLabelLeft = 600, kOptionLabelWidth = 1095;

} // namespace

mainfrm::mainfrm(const clock& clk, close_handling& closing, password_check stop_check, QWidget* parent)
    : QMainWindow(parent), closing_(closing), abort_(std::move(stop_check))
{
    setObjectName(QStringLiteral("mainfrm"));
    build_client_area(clk);
    build_menus();
    connect_gestures();

    // The menu bar's height is added so the canvas below it gets the full design client height.
    resize(window_units::kDesignClientWidthPx, window_units::kDesignClientHeightPx + menuBar()->sizeHint().height());
}

mainfrm::~mainfrm() = default;

void mainfrm::build_client_area(const clock& clk)
{
    canvas_ = new QWidget(this);
    canvas_->setObjectName(QStringLiteral("client_area"));
    // Resizable, but smaller than the design the panels paint over each other.
    canvas_->setMinimumSize(window_units::kDesignClientWidthPx, window_units::kDesignClientHeightPx);
    fill_background(canvas_, kWhite);
    setCentralWidget(canvas_);
    // The window filters the canvas's own events, so a resize of the canvas reruns the layout in
    // eventFilter.
    canvas_->installEventFilter(this);

    // The panels must exist before apply_geometry at the end, which places every one of them.
    for (int i = 0; i < kSensorCount; ++i)
        panels_[i] = std::make_unique<sensor_panel>(i, clk, canvas_);

    logo_ = new logo_frame(canvas_);
    fill_background(logo_, kWhite);

    frame_resolution_ = new QGroupBox(QStringLiteral("Time Resolution"), canvas_);
    frame_resolution_->setObjectName(QStringLiteral("frame_resolution"));
    frame_resolution_->setFont(design_font(8.25));
    fill_background(frame_resolution_, kWhite);
    for (int i = 0; i < kSensorCount; ++i) {
        const double top = kOptionTop + i * kOptionStep;
        opt_res_[i] = new QRadioButton(frame_resolution_);
        opt_res_[i]->setObjectName(QStringLiteral("opt_res%1").arg(i));
        // Option and label share a row, for example top 300 + 2 × 270 = 840 twips for i = 2, with
        // the label starting at 600 twips.
        opt_res_[i]->setGeometry(twips_to_pixels(kOptionLeft, top, kOptionSize, kOptionSize));
        Lbl_opt_res_[i] = new QLabel(frame_resolution_);
        Lbl_opt_res_[i]->setFont(design_font(8.25));
        Lbl_opt_res_[i]->setGeometry(twips_to_pixels(kOptionLabelLeft, top, kOptionLabelWidth, kOptionSize));
    }

    Text_status_ = new QPlainTextEdit(canvas_);
    Text_status_->setObjectName(QStringLiteral("Text_status"));
    set_event_lines_look(*Text_status_);

    StatusBar_ = new QStatusBar(canvas_);
    StatusBar_->setObjectName(QStringLiteral("StatusBar"));
    // The bar is a child of the canvas placed by hand in apply_geometry, not the window's own
    // status bar, so it carries no size grip.
    StatusBar_->setSizeGripEnabled(false);
    status_panel_ = new QLabel(StatusBar_);
    status_panel_->setFont(design_font(8.25));
    // Stretch 1 lets the single label take the bar's full width.
    StatusBar_->addWidget(status_panel_, 1);

    apply_geometry();
}

void mainfrm::build_menus()
{
    QMenuBar* bar = menuBar();
    // Each item gets an object name, which menu_item uses as the findChild key.
    auto item = [](QMenu* menu, const char* name, const QString& caption) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QLatin1String(name));
        return a;
    };

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    prt_ = item(file, "prt", QStringLiteral("&Print"));
    file->addSeparator();
    Quit_ = item(file, "Quit", QStringLiteral("E&xit"));

    QMenu* setup_menu = bar->addMenu(QStringLiteral("&Setup"));
    setup_ = item(setup_menu, "setup", QStringLiteral("Setup preferences"));
    setup_scale_ = item(setup_menu, "setup_scale", QStringLiteral("Setup scales"));
    setup_passwd_ = item(setup_menu, "setup_passwd", QStringLiteral("Setup password"));
    setup_tcp_ = item(setup_menu, "setup_tcp", QStringLiteral("Setup Modbus TCP/IP"));

    QMenu* start = bar->addMenu(QStringLiteral("&Start/Stop Log"));
    startstop_ = item(start, "startstop", QStringLiteral("Start all channels"));
    start->addSeparator();
    for (int i = 0; i < kSensorCount; ++i) {
        start_channel_[i] = start->addAction(QStringLiteral("Start channel %1").arg(i + 1));
        start_channel_[i]->setObjectName(QStringLiteral("start_channel%1").arg(i));
    }

    about_ = bar->addAction(QStringLiteral("&About"));
    about_->setObjectName(QStringLiteral("about"));

    connect(prt_, &QAction::triggered, this, &mainfrm::prt_Click);
    // Exit goes through close(), so it reaches closeEvent and the same stop-dialog and
    // close-handling checks as the window's close button.
    connect(Quit_, &QAction::triggered, this, &QWidget::close);
    connect(setup_, &QAction::triggered, this, &mainfrm::setup_Click);
    connect(setup_scale_, &QAction::triggered, this, &mainfrm::setup_scale_Click);
    connect(setup_passwd_, &QAction::triggered, this, &mainfrm::setup_passwd_Click);
    connect(about_, &QAction::triggered, this, &mainfrm::about_Click);
    connect(setup_tcp_, &QAction::triggered, this, &mainfrm::setup_tcp_Click);
    connect(startstop_, &QAction::triggered, this, &mainfrm::startstop_Click);
    for (int i = 0; i < kSensorCount; ++i)
        connect(start_channel_[i], &QAction::triggered, this, [this, i] { emit start_channel_Click(i); });
}

void mainfrm::connect_gestures()
{
    for (int i = 0; i < kSensorCount; ++i) {
        sensor_panel* p = panels_[i].get();
        connect(p, &sensor_panel::chart_clicked, this, [this, i] { emit pause_or_resume_chart(i); });
        connect(p, &sensor_panel::thermo_caption_double_clicked, this, [this, i] { emit switch_thermo_look(i); });
        connect(p, &sensor_panel::Lbl_alminhibit_double_clicked, this, [this, i] { emit Lbl_alminhibit_DblClick(i); });
        connect(p, &sensor_panel::cmd_zoom_xy_clicked, this, [this, i] { cmd_zoom_xy_Click(i); });
        connect(p, &sensor_panel::Cmd_diagramm_clicked, this, [this, i] { emit open_speed_bar_window(i); });
        connect(p, &sensor_panel::Cmd_diagramm2_clicked, this, [this, i] { emit open_thermo_bar_window(i); });
        connect(p, &sensor_panel::XYplot_clicked, this, [this, i] { emit open_detail_diagram_window(i); });
        // Only the button being turned on emits; the one that auto-exclusivity turns off emits
        // toggled(false), which is ignored here.
        connect(opt_res_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                emit choose_time_span(i);
        });
    }
    connect(logo_->Lbl_QX_logger(), &click_label::double_clicked, this, &mainfrm::Lbl_QX_logger_DblClick);
    // A double-click on the event lines opens their window instead of selecting a word.
    Text_status_->viewport()->installEventFilter(this);
}

std::array<panel_display*, kSensorCount> mainfrm::panel_displays()
{
    std::array<panel_display*, kSensorCount> displays{};
    for (int i = 0; i < kSensorCount; ++i)
        displays[i] = panels_[i].get();
    return displays;
}

// Searches all child actions by object name, so the names set in build_menus are the keys; an
// unknown name gives nullptr.
QAction* mainfrm::menu_item(const QString& name) const { return findChild<QAction*>(name); }

// ---- layout ----

void mainfrm::apply_geometry()
{
    for (int i = 0; i < kSensorCount; ++i)
        panels_[i]->apply(geom_.panels[i]);
    logo_->setGeometry(to_pixels(geom_.logo));
    frame_resolution_->setGeometry(to_pixels(geom_.frame_resolution));
    Text_status_->setGeometry(to_pixels(geom_.event_lines));
    // The bar's height is converted from twips to pixels, and the bar is pinned to the canvas
    // bottom across its full width. Raising it keeps it above any panel that overlaps that strip.
    const int bar = int(window_units::kStatusBarTwips / window_units::kTwipsPerPixel);
    StatusBar_->setGeometry(0, canvas_->height() - bar, canvas_->width(), bar);
    StatusBar_->raise();
}

void mainfrm::Form_Resize()
{
    // Layout is skipped while minimized; changeEvent reruns it once the window is restored.
    if (isMinimized())
        return;
    qCDebug(lc_mainfrm) << "layout for" << canvas_->size();
    // layout_main works in design units, so the canvas's pixel size is converted before geom_ is
    // recomputed.
    layout_main(geom_, width_in_units(canvas_->width()), height_in_units(canvas_->height()));
    apply_geometry();
}

void mainfrm::cmd_zoom_xy_Click(int i)
{
    if (!valid_sensor(i))
        return;
    // zoom_chart changes geom_ for i and its partner j, which is i - 2 when right_column(i) holds
    // and i + 2 otherwise, for example 0 pairs with 2. Only these two panels are re-applied, and
    // the other widgets keep their geometry.
    zoom_chart(geom_, i);
    const int j = right_column(i) ? i - 2 : i + 2;
    panels_[j]->apply(geom_.panels[j]);
    panels_[i]->apply(geom_.panels[i]);
}

bool mainfrm::printplot(int index, const QString& location, printer_chooser& chooser, message_box& box)
{
    // Short-circuits, so an invalid index returns false without touching any panel.
    return valid_sensor(index) && panels_[index]->print_chart(index, location, chooser, box);
}

bool mainfrm::eventFilter(QObject* watched, QEvent* e)
{
    // The resize is not consumed; it still goes on to the base filter and the canvas.
    if (watched == canvas_ && e->type() == QEvent::Resize)
        Form_Resize();
    // The null check matters because the canvas filter is installed before the edit exists. Only a
    // left double-click on the viewport is consumed, and returning true keeps the edit from
    // selecting a word. Other buttons and events pass to the base class.
    if (e->type() == QEvent::MouseButtonDblClick && Text_status_ && watched == Text_status_->viewport() &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        emit Text_status_DblClick();
        return true;
    }
    return QMainWindow::eventFilter(watched, e);
}

// Restored from the minimized state: the layout runs again.
void mainfrm::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::WindowStateChange) {
        const auto* change = static_cast<QWindowStateChangeEvent*>(e);
        // Only the step out of minimized runs the layout, making up for the resizes that
        // Form_Resize skipped meanwhile.
        if ((change->oldState() & Qt::WindowMinimized) && !isMinimized())
            Form_Resize();
    }
    QMainWindow::changeEvent(e);
}

// ---- close handling ----

void mainfrm::closeEvent(QCloseEvent* e)
{
    // The stop dialog already asks about the first request.
    if (abort_.is_open()) {
        // A close request that comes while the stop dialog is open is refused without asking the
        // close handling.
        qCDebug(lc_mainfrm) << "close request ignored: the stop dialog is open";
        e->ignore();
        return;
    }
    // Form_QueryUnload may set cancel to keep the window open; starting from false, the window
    // closes unless it says otherwise.
    bool cancel = false;
    closing_.Form_QueryUnload(cancel);
    if (cancel)
        e->ignore();
    else
        e->accept();
}

bool mainfrm::confirm_stop()
{
    // The gate's status is read only after show_modal returns and tells whether the stop was
    // confirmed; closeEvent refuses closing while the gate is open.
    abort_.show_modal(this);
    return abort_.GetStatus();
}

} // namespace vesk
