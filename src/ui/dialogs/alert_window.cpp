#include "ui/dialogs/alert_window.h"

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

alert_window::alert_window(window_state& m, const clock& clk, event_sink& events, sound& snd, QString sound_file,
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
    attention_label_ = new blink_label(QStringLiteral("ATTENTION"), banner_frame);
    attention_label_->setFont(bold_font(QStringLiteral("MS Sans Serif"), 18));
    attention_label_->setAlignment(Qt::AlignCenter);
    relay_label_ = new blink_label(QStringLiteral("Main Alarm Relay triggered!"), banner_frame);
    relay_label_->setFont(bold_font(QStringLiteral("Arial"), 18));
    relay_label_->setAlignment(Qt::AlignCenter);

    auto* banner_top = new QHBoxLayout;
    banner_top->addWidget(left_warning_);
    banner_top->addWidget(attention_label_, 1);
    banner_top->addWidget(right_warning_);
    auto* banner = new QVBoxLayout(banner_frame);
    banner->addLayout(banner_top);
    banner->addWidget(relay_label_);

    auto* rows = new QGridLayout;
    const QFont row_font = bold_font(QStringLiteral("Arial"), 11.25);
    for (int i = 0; i < kSensorCount; ++i) {
        sensor_labels_[i] = new QLabel(QStringLiteral("Vesk %1:").arg(i + 1), alarm_frame);
        row_text_labels_[i] = new QLabel(alarm_frame);
        for (QLabel* l : {sensor_labels_[i], row_text_labels_[i]}) {
            l->setFont(row_font);
            l->setVisible(false);
        }
        rows->addWidget(sensor_labels_[i], i, 0);
        rows->addWidget(row_text_labels_[i], i, 1);
    }
    rows->setColumnStretch(1, 1);

    confirm_button_ = new QPushButton(QStringLiteral("confirm"), alarm_frame);
    connect(confirm_button_, &QPushButton::clicked, this, &QWidget::close);

    auto* inner = new QVBoxLayout(alarm_frame);
    inner->addWidget(banner_frame);
    inner->addLayout(rows);
    inner->addWidget(confirm_button_, 0, Qt::AlignHCenter);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(alarm_frame);
    outer->setSizeConstraint(QLayout::SetFixedSize);

    set_phase_colours(false);

    // On loading
    connect(&blink_timer_, &interval_timer::timeout, this, &alert_window::blink_step);
    blink_timer_.set_interval(static_cast<int>(blink.count()));
    blink_timer_.set_enabled(true);
    m_.alarm_window_open = true;

    // A close that comes from the program's end is no confirmation.
    qApp->installEventFilter(this);
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { program_ending_ = true; });
}

alert_window::~alert_window()
{
    // Deleted without a close: the next main alarm must still get a window.
    if (loaded_)
        m_.alarm_window_open = false;
}

void alert_window::present()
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

void alert_window::centre()
{
    if (QWidget* owner = parentWidget())
        move(centred_on(owner->frameGeometry(), frameGeometry().size()));
    else if (QScreen* s = screen())
        move(centred_on(s->availableGeometry(), frameGeometry().size()));
}

void alert_window::show_row(int sensor)
{
    if (sensor < 0 || sensor >= kSensorCount)
        return;
    sensor_labels_[sensor]->setVisible(true);
    row_text_labels_[sensor]->setVisible(true);
    raise();
}

void alert_window::set_row_text(int sensor, const QString& text)
{
    if (sensor >= 0 && sensor < kSensorCount)
        row_text_labels_[sensor]->setText(text);
}

bool alert_window::row_visible(int sensor) const
{
    return sensor >= 0 && sensor < kSensorCount && row_text_labels_[sensor]->isVisibleTo(this);
}

QString alert_window::row_text(int sensor) const
{
    return sensor >= 0 && sensor < kSensorCount ? row_text_labels_[sensor]->text() : QString();
}

void alert_window::set_phase_colours(bool red)
{
    if (red != red_)
        update();
    red_ = red;
    relay_label_->set_colour(red ? kAlarmRed : kBlack);
    attention_label_->set_colour(red ? kAlarmRed : kBlack);
    left_warning_->setVisible(red);
    right_warning_->setVisible(red);
}

// The rows are filled after the window shows, and their texts widen it: it
// is centred again at its new size.
void alert_window::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (isVisible() && e->oldSize().isValid())
        centre();
}

void alert_window::paintEvent(QPaintEvent* e) { QPainter(this).fillRect(e->rect(), red_ ? kAlarmRed : kLightGrey); }

void alert_window::blink_step()
{
    if (red_) {
        set_phase_colours(false);
        return;
    }
    relay_label_->set_colour(kAlarmRed);
    sound_.beep();
    set_phase_colours(true);
    if (QFileInfo(sound_file_).isFile()) {
        sound_.play_file(QFileInfo(sound_file_).absoluteFilePath());
    } else {
        sound_.beep();
    }
}

bool alert_window::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::WindowActivate: // Form_Activate
        blink_timer_.set_enabled(true);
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
void alert_window::attach_to_active_modal()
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

bool alert_window::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == qApp && e->type() == QEvent::Quit)
        program_ending_ = true;
    return QWidget::eventFilter(watched, e);
}

void alert_window::keyPressEvent(QKeyEvent* e)
{
    // Escape is no confirmation.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

void alert_window::closeEvent(QCloseEvent* e)
{
    if (loaded_)
        unload();
    e->accept();
}

void alert_window::unload()
{
    // The flag first: a failing status text must not keep the next alarm's window away.
    loaded_ = false;
    blink_timer_.set_enabled(false);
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
