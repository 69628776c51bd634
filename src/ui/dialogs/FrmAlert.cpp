#include "ui/dialogs/FrmAlert.h"

#include "core/contained_steps.h"
#include "platform/status_log.h"
#include "ui/controls/palette.h"
#include "ui/controls/palette_colour.h"
#include "ui/dialogs/fixed_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

namespace vesk {

namespace {

const QSize kImageSize(40, 33);

} // namespace

// A one-line label whose text colour changes without a new palette: each
// new palette gives the style new cache keys, so it would draw and keep new
// images of every widget under it at every blink.
class blink_label final : public QLabel {
public:
    using QLabel::QLabel;

    void set_colour(const QColor& c)
    {
        if (c == colour_)
            return;
        colour_ = c;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(colour_);
        p.drawText(contentsRect(), int(alignment()), text());
    }

private:
    QColor colour_ = kBlack;
};

namespace {

QFont bold_font(const QString& family, double points)
{
    QFont f(family);
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    f.setBold(true);
    return f;
}

// Where a window of the given size has its centre on the area's centre.
QPoint centred_on(const QRect& area, const QSize& size)
{
    return area.topLeft() + QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2);
}

} // namespace

FrmAlert::FrmAlert(window_state& m, const clock& clk, event_sink& events, sound& snd, QString sound_file,
                   QWidget* owner, std::chrono::milliseconds blink)
    : QWidget(owner, Qt::Window | Qt::WindowStaysOnTopHint | kFixedWindowHints)
    , m_(m)
    , clk_(clk)
    , events_(events)
    , sound_(snd)
    , sound_file_(std::move(sound_file))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::NonModal);
    setWindowTitle(QStringLiteral("Mainalarm"));
    // The phase colour is painted, never set as a palette (see blink_label).
    set_palette_colour(this, QPalette::Window, kLightGrey);

    auto* alarm_frame = new QGroupBox(QStringLiteral("Mainalarm"), this); // Frame1
    auto* banner_frame = new QFrame(alarm_frame);                         // Frame2
    banner_frame->setFrameShape(QFrame::Box);
    // The banner keeps its own grey, so its red text shows on the red window.
    fill_background(banner_frame, kLightGrey);
    const QPixmap picture = style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(kImageSize);
    left_warning_ = new QLabel(banner_frame);
    right_warning_ = new QLabel(banner_frame);
    for (QLabel* image : {left_warning_, right_warning_}) {
        image->setPixmap(picture);
        image->setFixedSize(kImageSize);
        QSizePolicy keep = image->sizePolicy();
        keep.setRetainSizeWhenHidden(true); // the banner does not move as they blink
        image->setSizePolicy(keep);
    }
    Lbl_attention_ = new blink_label(QStringLiteral("ATTENTION"), banner_frame);
    Lbl_attention_->setFont(bold_font(QStringLiteral("MS Sans Serif"), 18));
    Lbl_attention_->setAlignment(Qt::AlignCenter);
    Lbl_relay_ = new blink_label(QStringLiteral("Main Alarm Relay triggered!"), banner_frame);
    Lbl_relay_->setFont(bold_font(QStringLiteral("Arial"), 18));
    Lbl_relay_->setAlignment(Qt::AlignCenter);

    auto* banner_top = new QHBoxLayout;
    banner_top->addWidget(left_warning_);
    banner_top->addWidget(Lbl_attention_, 1);
    banner_top->addWidget(right_warning_);
    auto* banner = new QVBoxLayout(banner_frame);
    banner->addLayout(banner_top);
    banner->addWidget(Lbl_relay_);

    auto* rows = new QGridLayout;
    const QFont row_font = bold_font(QStringLiteral("Arial"), 11.25);
    for (int i = 0; i < kSensorCount; ++i) {
        lbl_inst_[i] = new QLabel(QStringLiteral("Vesk %1:").arg(i + 1), alarm_frame);
        lbl_inst1_[i] = new QLabel(alarm_frame);
        for (QLabel* l : {lbl_inst_[i], lbl_inst1_[i]}) {
            l->setFont(row_font);
            l->setVisible(false);
        }
        rows->addWidget(lbl_inst_[i], i, 0);
        rows->addWidget(lbl_inst1_[i], i, 1);
    }
    rows->setColumnStretch(1, 1);

    CmdAck_ = new QPushButton(QStringLiteral("confirm"), alarm_frame);
    connect(CmdAck_, &QPushButton::clicked, this, &QWidget::close);

    auto* inner = new QVBoxLayout(alarm_frame);
    inner->addWidget(banner_frame);
    inner->addLayout(rows);
    inner->addWidget(CmdAck_, 0, Qt::AlignHCenter);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(alarm_frame);
    outer->setSizeConstraint(QLayout::SetFixedSize);

    set_phase_colours(false);

    // Form_Load
    connect(&timer_alert_, &interval_timer::timeout, this, &FrmAlert::timer_alert_Timer);
    timer_alert_.set_interval(static_cast<int>(blink.count()));
    timer_alert_.set_enabled(true);
    m_.alarm_window_open = true;

    // A close that comes from the program's end is no confirmation.
    qApp->installEventFilter(this);
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { program_ending_ = true; });
}

FrmAlert::~FrmAlert()
{
    // Deleted without a close: the next main alarm must still get a window.
    if (loaded_)
        m_.alarm_window_open = false;
}

void FrmAlert::present()
{
    // The size comes from the layout, which otherwise settles only at show(),
    // and the frame is known only once shown: placed before and after.
    adjustSize();
    centre();
    show();
    centre();
    attach_to_active_modal();
    raise();
    activateWindow();
}

void FrmAlert::centre()
{
    if (QWidget* owner = parentWidget())
        move(centred_on(owner->frameGeometry(), frameGeometry().size()));
    else if (QScreen* s = screen())
        move(centred_on(s->availableGeometry(), frameGeometry().size()));
}

void FrmAlert::show_row(int sensor)
{
    if (sensor < 0 || sensor >= kSensorCount)
        return;
    lbl_inst_[sensor]->setVisible(true);
    lbl_inst1_[sensor]->setVisible(true);
    raise();
}

void FrmAlert::set_row_text(int sensor, const QString& text)
{
    if (sensor >= 0 && sensor < kSensorCount)
        lbl_inst1_[sensor]->setText(text);
}

bool FrmAlert::row_visible(int sensor) const
{
    return sensor >= 0 && sensor < kSensorCount && lbl_inst1_[sensor]->isVisibleTo(this);
}

QString FrmAlert::row_text(int sensor) const
{
    return sensor >= 0 && sensor < kSensorCount ? lbl_inst1_[sensor]->text() : QString();
}

void FrmAlert::set_phase_colours(bool red)
{
    if (red != red_)
        update();
    red_ = red;
    Lbl_relay_->set_colour(red ? kAlarmRed : kBlack);
    Lbl_attention_->set_colour(red ? kAlarmRed : kBlack);
    left_warning_->setVisible(red);
    right_warning_->setVisible(red);
}

// The rows are filled after the window shows, and their texts widen it: it
// is centred again at its new size.
void FrmAlert::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (isVisible() && e->oldSize().isValid())
        centre();
}

void FrmAlert::paintEvent(QPaintEvent* e) { QPainter(this).fillRect(e->rect(), red_ ? kAlarmRed : kLightGrey); }

void FrmAlert::timer_alert_Timer()
{
    if (red_) {
        set_phase_colours(false);
        return;
    }
    Lbl_relay_->set_colour(kAlarmRed);
    sound_.beep();
    set_phase_colours(true);
    if (QFileInfo(sound_file_).isFile()) {
        sound_.play_file(QFileInfo(sound_file_).absoluteFilePath());
    } else {
        sound_.beep();
    }
}

bool FrmAlert::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::WindowActivate: // Form_Activate
        timer_alert_.set_enabled(true);
        break;
    case QEvent::WindowBlocked:
        attach_to_active_modal();
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

// A modal dialog blocks every window outside its own family. Becoming a
// transient child of the newest modal window keeps this one usable and above it.
void FrmAlert::attach_to_active_modal()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == this)
        return;
    QWindow* mine = windowHandle();
    QWindow* theirs = modal->window()->windowHandle();
    if (!mine || !theirs || mine->transientParent() == theirs)
        return;
    qCDebug(lc_status) << "alarm window attached to modal" << modal->windowTitle();
    mine->setTransientParent(theirs);
}

bool FrmAlert::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == qApp && e->type() == QEvent::Quit)
        program_ending_ = true;
    return QWidget::eventFilter(watched, e);
}

void FrmAlert::keyPressEvent(QKeyEvent* e)
{
    // Escape is no confirmation.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

void FrmAlert::closeEvent(QCloseEvent* e)
{
    if (loaded_)
        Form_Unload();
    e->accept();
}

void FrmAlert::Form_Unload()
{
    // The flag first: a failing status text must not keep the next alarm's window away.
    loaded_ = false;
    timer_alert_.set_enabled(false);
    m_.alarm_window_open = false;
    if (program_ending_)
        return;
    // The confirmation goes to the status text only.
    contained_steps steps;
    steps.run([&] {
        events_.append_status_text(stamp_event(clk_, QStringLiteral("Mainalarm confirmed by operator!")).status_line);
        events_.status_caret_to_end();
    });
    failure_log log(lc_status);
    steps.report(log, "error: alarm confirmation line ");
}

} // namespace vesk
