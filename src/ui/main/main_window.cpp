/*
 * Builds the main window: four sensor panels, the logo frame, the time-resolution options, the
 * event-lines box and the status bar on a central canvas, plus menus. Menu items and panel
 * gestures become signals or the window's own slots. The layout is held in geom_, computed by
 * layout_main from the canvas size and pushed to the widgets by apply_geometry. An event filter on
 * the canvas reruns the layout on each resize. Closing goes through close_handling unless the stop
 * dialog is open. connect_gestures needs the widgets that build_client_area creates.
 */
#include "ui/main/main_window.h"

#include "ui/controls/design_font.h"
#include "ui/controls/event_lines_box.h"
#include "ui/controls/palette.h"
#include "ui/controls/palette_colour.h"
#include "ui/main/click_label.h"
#include "ui/main/close_handling.h"
#include "ui/main/logo_frame.h"
#include "ui/main/main_window_log.h"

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
constexpr double kOptionLabelLeft = 600, kOptionLabelWidth = 1095;

} // namespace

main_window::main_window(const clock& clk, close_handling& closing, password_check stop_check, QWidget* parent)
    : QMainWindow(parent), closing_(closing), abort_(std::move(stop_check))
{
    setObjectName(QStringLiteral("mainfrm"));
    build_client_area(clk);
    build_menus();
    connect_gestures();

    // The menu bar's height is added so the canvas gets the design client size.
    resize(window_units::kDesignClientWidthPx, window_units::kDesignClientHeightPx + menuBar()->sizeHint().height());
}

main_window::~main_window() = default;

void main_window::build_client_area(const clock& clk)
{
    canvas_ = new QWidget(this);
    canvas_->setObjectName(QStringLiteral("client_area"));
    // Resizable, but smaller than the design the panels paint over each other.
    canvas_->setMinimumSize(window_units::kDesignClientWidthPx, window_units::kDesignClientHeightPx);
    fill_background(canvas_, kWhite);
    setCentralWidget(canvas_);
    // This filter is what reruns the layout whenever the canvas resizes; see eventFilter.
    canvas_->installEventFilter(this);

    for (int i = 0; i < kSensorCount; ++i)
        panels_[i] = std::make_unique<sensor_panel>(i, clk, canvas_);

    logo_ = new logo_frame(canvas_);
    fill_background(logo_, kWhite);

    frame_resolution_ = new QGroupBox(QStringLiteral("Time Resolution"), canvas_);
    frame_resolution_->setObjectName(QStringLiteral("frame_resolution"));
    frame_resolution_->setFont(design_font(8.25));
    fill_background(frame_resolution_, kWhite);
    // The loop count kSensorCount is also the number of time-span options. Option i emits
    // choose_time_span(i), which view_options accepts only below kSensorCount.
    for (int i = 0; i < kSensorCount; ++i) {
        // Example: option 2 sits at 300 + 2 * 270 = 840 twips from the frame's top.
        const double top = kOptionTop + i * kOptionStep;
        time_span_options_[i] = new QRadioButton(frame_resolution_);
        time_span_options_[i]->setObjectName(QStringLiteral("opt_res%1").arg(i));
        time_span_options_[i]->setGeometry(twips_to_pixels(kOptionLeft, top, kOptionSize, kOptionSize));
        time_span_labels_[i] = new QLabel(frame_resolution_);
        time_span_labels_[i]->setFont(design_font(8.25));
        time_span_labels_[i]->setGeometry(twips_to_pixels(kOptionLabelLeft, top, kOptionLabelWidth, kOptionSize));
    }

    event_lines_edit_ = new QPlainTextEdit(canvas_);
    event_lines_edit_->setObjectName(QStringLiteral("Text_status"));
    set_event_lines_look(*event_lines_edit_);

    status_bar_ = new QStatusBar(canvas_);
    status_bar_->setObjectName(QStringLiteral("StatusBar"));
    status_bar_->setSizeGripEnabled(false);
    status_panel_ = new QLabel(status_bar_);
    status_panel_->setFont(design_font(8.25));
    status_bar_->addWidget(status_panel_, 1);

    // Positions the new widgets from geom_; each later canvas resize recomputes geom_ through
    // relayout.
    apply_geometry();
}

void main_window::build_menus()
{
    QMenuBar* bar = menuBar();
    // Each item gets an object name so menu_item can find it later.
    auto item = [](QMenu* menu, const char* name, const QString& caption) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QLatin1String(name));
        return a;
    };

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    print_item_ = item(file, "prt", QStringLiteral("&Print"));
    file->addSeparator();
    exit_item_ = item(file, "Quit", QStringLiteral("E&xit"));

    QMenu* setup_menu = bar->addMenu(QStringLiteral("&Setup"));
    setup_item_ = item(setup_menu, "setup", QStringLiteral("Setup preferences"));
    scale_item_ = item(setup_menu, "setup_scale", QStringLiteral("Setup scales"));
    password_item_ = item(setup_menu, "setup_passwd", QStringLiteral("Setup password"));
    modbus_item_ = item(setup_menu, "setup_tcp", QStringLiteral("Setup Modbus TCP/IP"));

    QMenu* start = bar->addMenu(QStringLiteral("&Start/Stop Log"));
    start_stop_item_ = item(start, "startstop", QStringLiteral("Start all channels"));
    start->addSeparator();
    for (int i = 0; i < kSensorCount; ++i) {
        start_channel_items_[i] = start->addAction(QStringLiteral("Start channel %1").arg(i + 1));
        start_channel_items_[i]->setObjectName(QStringLiteral("start_channel%1").arg(i));
    }

    about_item_ = bar->addAction(QStringLiteral("&About"));
    about_item_->setObjectName(QStringLiteral("about"));

    connect(print_item_, &QAction::triggered, this, &main_window::print_chart);
    // Exit calls close(), so it passes through closeEvent and the same close handling as the close
    // box.
    connect(exit_item_, &QAction::triggered, this, &QWidget::close);
    connect(setup_item_, &QAction::triggered, this, &main_window::edit_setup);
    connect(scale_item_, &QAction::triggered, this, &main_window::edit_scales);
    connect(password_item_, &QAction::triggered, this, &main_window::change_stop_password);
    connect(about_item_, &QAction::triggered, this, &main_window::show_about);
    connect(modbus_item_, &QAction::triggered, this, &main_window::show_modbus_window);
    connect(start_stop_item_, &QAction::triggered, this, &main_window::start_or_stop_logging);
    for (int i = 0; i < kSensorCount; ++i)
        connect(start_channel_items_[i], &QAction::triggered, this, [this, i] { emit start_or_stop_channel(i); });
}

void main_window::connect_gestures()
{
    for (int i = 0; i < kSensorCount; ++i) {
        sensor_panel* p = panels_[i].get();
        connect(p, &sensor_panel::chart_clicked, this, [this, i] { emit pause_or_resume_chart(i); });
        connect(p, &sensor_panel::thermo_caption_double_clicked, this, [this, i] { emit switch_thermo_look(i); });
        connect(p, &sensor_panel::inhibit_label_double_clicked, this, [this, i] { emit restart_alarm_inhibit(i); });
        connect(p, &sensor_panel::zoom_button_clicked, this, [this, i] { toggle_chart_zoom(i); });
        connect(p, &sensor_panel::speed_bars_button_clicked, this, [this, i] { emit open_speed_bar_window(i); });
        connect(p, &sensor_panel::thermo_bars_button_clicked, this, [this, i] { emit open_thermo_bar_window(i); });
        connect(p, &sensor_panel::xy_plot_clicked, this, [this, i] { emit open_detail_diagram_window(i); });
        // toggled also fires for the option being switched off; only the one switched on emits.
        connect(time_span_options_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                emit choose_time_span(i);
        });
    }
    connect(logo_->product_label(), &click_label::double_clicked, this, &main_window::show_software_info);
    // A double-click on the event lines opens their window instead of selecting a word.
    event_lines_edit_->viewport()->installEventFilter(this);
}

std::array<panel_display*, kSensorCount> main_window::panel_displays()
{
    // Raw pointers into panels_; the window keeps ownership.
    std::array<panel_display*, kSensorCount> displays{};
    for (int i = 0; i < kSensorCount; ++i)
        displays[i] = panels_[i].get();
    return displays;
}

// Looks up an action by the object name set in build_menus; null when no child has that name.
QAction* main_window::menu_item(const QString& name) const { return findChild<QAction*>(name); }

// ---- layout ----

void main_window::apply_geometry()
{
    for (int i = 0; i < kSensorCount; ++i)
        panels_[i]->apply(geom_.panels[i]);
    logo_->setGeometry(to_pixels(geom_.logo));
    frame_resolution_->setGeometry(to_pixels(geom_.frame_resolution));
    event_lines_edit_->setGeometry(to_pixels(geom_.event_lines));
    // The status bar's fixed twip height is converted to whole pixels, and the bar is placed
    // across the bottom of the canvas.
    const int bar = int(window_units::kStatusBarTwips / window_units::kTwipsPerPixel);
    status_bar_->setGeometry(0, canvas_->height() - bar, canvas_->width(), bar);
    // Raised so panels laid out beneath it cannot cover it.
    status_bar_->raise();
}

void main_window::relayout()
{
    // Skipped while minimized; changeEvent reruns it when the window is restored.
    if (isMinimized())
        return;
    qCDebug(lc_main_window) << "layout for" << canvas_->size();
    layout_main(geom_, width_in_units(canvas_->width()), height_in_units(canvas_->height()));
    apply_geometry();
}

void main_window::toggle_chart_zoom(int i)
{
    if (!valid_sensor(i))
        return;
    zoom_chart(geom_, i);
    // A zoom changes two panels: the one being zoomed and its partner in the other column. A
    // left-column index i pairs with i + 2, a right-column one with i - 2, and the partner's
    // geometry is applied before the zoomed panel's.
    const int j = right_column(i) ? i - 2 : i + 2;
    panels_[j]->apply(geom_.panels[j]);
    panels_[i]->apply(geom_.panels[i]);
}

bool main_window::printplot(int index, const QString& location, printer_chooser& chooser, message_box& box)
{
    // The short-circuit keeps an invalid index from reaching panels_.
    return valid_sensor(index) && panels_[index]->print_chart(index, location, chooser, box);
}

bool main_window::eventFilter(QObject* watched, QEvent* e)
{
    // A resize does not return early, so the event still reaches the base filter.
    if (watched == canvas_ && e->type() == QEvent::Resize)
        relayout();
    // event_lines_edit_ is tested because the canvas filter is installed before the edit exists,
    // and events may arrive in between. Returning true consumes the double-click.
    if (e->type() == QEvent::MouseButtonDblClick && event_lines_edit_ && watched == event_lines_edit_->viewport() &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        emit show_status_text();
        return true;
    }
    return QMainWindow::eventFilter(watched, e);
}

// Restored from the minimized state: the layout runs again.
void main_window::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::WindowStateChange) {
        const auto* change = static_cast<QWindowStateChangeEvent*>(e);
        // Only a change out of the minimized state lays out again, since relayout skipped every
        // resize while minimized.
        if ((change->oldState() & Qt::WindowMinimized) && !isMinimized())
            relayout();
    }
    QMainWindow::changeEvent(e);
}

// ---- close handling ----

void main_window::closeEvent(QCloseEvent* e)
{
    // The stop dialog already asks about the first request.
    if (abort_.is_open()) {
        qCDebug(lc_main_window) << "close request ignored: the stop dialog is open";
        // Ignoring keeps the window open; the stop dialog's answer decides.
        e->ignore();
        return;
    }
    // cancel starts false, so a handler that leaves it alone lets the window close.
    bool cancel = false;
    closing_.query_close(cancel);
    if (cancel)
        e->ignore();
    else
        e->accept();
}

bool main_window::confirm_stop()
{
    // show_modal returns when the dialog closes, so stop_pressed reads the final choice.
    abort_.show_modal(this);
    return abort_.stop_pressed();
}

} // namespace vesk
