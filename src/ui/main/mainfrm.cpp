#include "ui/main/mainfrm.h"

#include "ui/controls/analog_display.h"
#include "ui/controls/angular_gauge.h"
#include "ui/controls/led_round.h"
#include "ui/controls/linear_gauge.h"
#include "ui/controls/polar_plot.h"
#include "ui/controls/strip_chart.h"
#include "ui/controls/vb_color.h"
#include "ui/dialogs/FrmResetInhTime.h"
#include "ui/dialogs/password_dialog.h"
#include "ui/main/caption_button.h"
#include "ui/main/click_label.h"
#include "ui/main/design_font.h"
#include "ui/main/logo_frame.h"
#include "ui/main/mainfrm_log.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStatusBar>

namespace vesk {

namespace {

constexpr int kModbusCycleStartMs = 300;
constexpr std::uint32_t kWhite = 0xFFFFFF;

void make_white(QWidget* w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, vb_color(kWhite));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// Time-resolution options and their labels, in twips inside the frame.
constexpr double kOptionLeft = 240, kOptionTop = 300, kOptionStep = 270, kOptionSize = 255;
constexpr double kOptionLabelLeft = 600, kOptionLabelWidth = 1095;

} // namespace

mainfrm::mainfrm(mainfrm_deps deps, QWidget* parent)
    : QMainWindow(parent),
      m_(deps.m),
      settings_(deps.settings),
      clk_(deps.clk),
      boxes_(deps.boxes),
      screen_(deps.screen),
      sound_(deps.snd),
      working_folder_(deps.working_folder),
      end_program_(std::move(deps.end_program)),
      port_map_(deps.working_folder, deps.dev_folder),
      ports_(m_, port_map_),
      watchdog_(m_, *this),
      receiver_(m_, *this, watchdog_, clk_),
      decoder_(m_, *this),
      logs_(m_, settings_, clk_, *this),
      events_(m_, settings_, clk_, boxes_),
      status_(m_, clk_, *this),
      polar_(m_, *this, consumers_),
      commands_(m_, ports_),
      channels_(m_, *this, *this, *this, boxes_, clk_),
      options_(m_, settings_, *this),
      alerts_(m_, clk_, *this, sound_, QDir(deps.working_folder).filePath(QStringLiteral("ralarm_1.wav")), this)
{
    setObjectName(QStringLiteral("mainfrm"));
    build_client_area();
    build_menus();
    connect_modules();

    // Created running, as the window's design has it; the start-up sets it.
    Timer_TCP_.set_interval(kModbusCycleStartMs);
    Timer_TCP_.set_enabled(true);

    resize(window_units::kDesignClientWidthPx, window_units::kDesignClientHeightPx + menuBar()->sizeHint().height());
}

mainfrm::~mainfrm() = default;

void mainfrm::build_client_area()
{
    canvas_ = new QWidget(this);
    canvas_->setObjectName(QStringLiteral("client_area"));
    make_white(canvas_);
    setCentralWidget(canvas_);
    canvas_->installEventFilter(this);

    std::array<panel_display*, kSensorCount> displays{};
    for (int i = 0; i < kSensorCount; ++i) {
        panels_[i] = std::make_unique<sensor_panel>(i, clk_, canvas_);
        displays[i] = panels_[i].get();
    }
    display_ = std::make_unique<live_display>(m_, displays);

    Frame1_ = new logo_frame(canvas_);
    make_white(Frame1_);

    frame_resolution_ = new QGroupBox(QStringLiteral("Time Resolution"), canvas_);
    frame_resolution_->setObjectName(QStringLiteral("frame_resolution"));
    frame_resolution_->setFont(design_font(8.25));
    make_white(frame_resolution_);
    for (int i = 0; i < kSensorCount; ++i) {
        const double top = kOptionTop + i * kOptionStep;
        opt_res_[i] = new QRadioButton(frame_resolution_);
        opt_res_[i]->setObjectName(QStringLiteral("opt_res%1").arg(i));
        opt_res_[i]->setGeometry(twips_to_pixels(kOptionLeft, top, kOptionSize, kOptionSize));
        Lbl_opt_res_[i] = new QLabel(frame_resolution_);
        Lbl_opt_res_[i]->setFont(design_font(8.25));
        Lbl_opt_res_[i]->setGeometry(twips_to_pixels(kOptionLabelLeft, top, kOptionLabelWidth, kOptionSize));
    }

    Text_status_ = new QPlainTextEdit(canvas_);
    Text_status_->setObjectName(QStringLiteral("Text_status"));
    Text_status_->setReadOnly(true);
    Text_status_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text_status_->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text_status_->setFont(design_font(8.25));

    StatusBar_ = new QStatusBar(canvas_);
    StatusBar_->setObjectName(QStringLiteral("StatusBar"));
    StatusBar_->setSizeGripEnabled(false);
    status_panel_ = new QLabel(StatusBar_);
    status_panel_->setFont(design_font(8.25));
    StatusBar_->addWidget(status_panel_, 1);

    apply_geometry();
}

void mainfrm::build_menus()
{
    QMenuBar* bar = menuBar();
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

    // The windows behind these are not part of the program yet.
    for (QAction* a : {prt_, setup_, setup_scale_, setup_tcp_, about_})
        a->setEnabled(false);

    connect(Quit_, &QAction::triggered, this, &QWidget::close);
    connect(setup_passwd_, &QAction::triggered, this, &mainfrm::setup_passwd_Click);
    connect(startstop_, &QAction::triggered, this, &mainfrm::startstop_Click);
    for (int i = 0; i < kSensorCount; ++i)
        connect(start_channel_[i], &QAction::triggered, this, [this, i] { start_channel_Click(i); });
}

void mainfrm::connect_modules()
{
    receiver_.set_decoder([this](const QByteArray& frame, int sensor) { decoder_.parse_frame(frame, sensor); });
    receiver_.attach(ports_);
    connect(&channels_.chart_timer(), &interval_timer::timeout, this, [this] { display_->Timer_chart_upd_Timer(); });

    for (int i = 0; i < kSensorCount; ++i) {
        sensor_panel& p = *panels_[i];
        connect(p.chart, &StripChart::clicked, this, [this, i] { options_.chart_Click(i); });
        connect(p.Label4, &click_label::double_clicked, this, [this, i] { options_.Label4_DblClick(i); });
        connect(p.Lbl_alminhibit, &click_label::double_clicked, this, [this, i] { Lbl_alminhibit_DblClick(i); });
        connect(p.cmd_zoom_xy, &QPushButton::clicked, this, [this, i] { cmd_zoom_xy_Click(i); });
        connect(opt_res_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                options_.opt_res_Click(i);
        });
        // The diagram windows do not exist yet.
        p.Cmd_diagramm->setEnabled(false);
        p.Cmd_diagramm2->setEnabled(false);
    }
}

QAction* mainfrm::menu_item(const QString& name) const
{
    return findChild<QAction*>(name);
}

QString mainfrm::status_panel_text() const
{
    return status_panel_->text();
}

// ---- layout ----

void mainfrm::apply_geometry()
{
    for (int i = 0; i < kSensorCount; ++i)
        panels_[i]->apply(geom_.panels[i]);
    Frame1_->setGeometry(to_pixels(geom_.frame1));
    frame_resolution_->setGeometry(to_pixels(geom_.frame_resolution));
    Text_status_->setGeometry(to_pixels(geom_.text_status));
    const int bar = int(window_units::kStatusBarTwips / window_units::kTwipsPerPixel);
    StatusBar_->setGeometry(0, canvas_->height() - bar, canvas_->width(), bar);
    StatusBar_->raise();
}

void mainfrm::Form_Resize()
{
    if (isMinimized())
        return;
    qCDebug(lc_mainfrm) << "layout for" << canvas_->size();
    layout_main(geom_, width_in_units(canvas_->width()), height_in_units(canvas_->height()));
    apply_geometry();
}

void mainfrm::cmd_zoom_xy_Click(int i)
{
    if (!valid_sensor(i))
        return;
    zoom_chart(geom_, i);
    const int j = right_column(i) ? i - 2 : i + 2;
    panels_[j]->apply(geom_.panels[j]);
    panels_[i]->apply(geom_.panels[i]);
}

bool mainfrm::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == canvas_ && e->type() == QEvent::Resize)
        Form_Resize();
    return QMainWindow::eventFilter(watched, e);
}

// Restored from the minimized state: the layout runs again.
void mainfrm::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::WindowStateChange) {
        const auto* change = static_cast<QWindowStateChangeEvent*>(e);
        if ((change->oldState() & Qt::WindowMinimized) && !isMinimized())
            Form_Resize();
    }
    QMainWindow::changeEvent(e);
}

// ---- window openers ----

void mainfrm::setup_passwd_Click()
{
    frmpwd dialog(settings_, boxes_, this);
    dialog.exec();
}

void mainfrm::Lbl_alminhibit_DblClick(int index)
{
    if (!valid_sensor(index))
        return;
    const inhibit_restart_deps deps{m_, clk_, *this, boxes_, [this](const QString& command, int sensor) {
                                        return commands_.send_command(command.toLatin1(), sensor);
                                    }};
    vesk::Lbl_alminhibit_DblClick(index, deps, this);
}

} // namespace vesk
