#include "ui/dialogs/stop_dialog.h"

#include "ui/controls/palette.h"
#include "ui/controls/palette_colour.h"
#include "ui/dialogs/fixed_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

namespace vesk {

namespace {

QFont arial(bool bold)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9.75);
    f.setBold(bold);
    return f;
}

constexpr int kPictureSize = 32;

QLabel* picture(const QPixmap& pixmap, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setPixmap(pixmap);
    return label;
}

// A red stop sign with a white bar, for what the dialog guards. (The style's
// "media stop" picture is a plain dark square, which reads as a broken image.)
QPixmap stop_sign(qreal pixel_ratio)
{
    QPixmap pixmap(QSize(kPictureSize, kPictureSize) * pixel_ratio);
    pixmap.setDevicePixelRatio(pixel_ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const double centre = kPictureSize / 2.0, radius = centre - 1;
    QPolygonF octagon;
    for (int k = 0; k < 8; ++k) {
        const double a = (22.5 + 45 * k) * std::numbers::pi / 180;
        octagon << QPointF(centre + radius * std::cos(a), centre + radius * std::sin(a));
    }
    p.setPen(QPen(QColor(0x80, 0, 0), 1));
    p.setBrush(QColor(0xD0, 0, 0));
    p.drawPolygon(octagon);
    const double bar = kPictureSize * 0.18;
    p.fillRect(QRectF(kPictureSize * 0.2, centre - bar / 2, kPictureSize * 0.6, bar), Qt::white);
    return pixmap;
}

} // namespace

stop_dialog::stop_dialog(QString stored_password, QWidget* owner, password_check check)
    : QDialog(owner)
    , stop_passwd_(std::move(stored_password))
    , check_(std::move(check))
    , text_password_(new QLineEdit(this))
    , cmd_stop_(new QPushButton(QStringLiteral("Stop Logging"), this))
    , cmd_continue_(new QPushButton(QStringLiteral("Continue Logging"), this))
{
    setWindowTitle(QStringLiteral("stop data logging"));
    setWindowFlags(kFixedDialogFlags);
    setObjectName(QStringLiteral("FrmAbort"));
    fill_background(this, Qt::white);

    auto* label = new QLabel(QStringLiteral("To stop data-logging enter password :"), this);
    label->setFont(arial(false));

    text_password_->setObjectName(QStringLiteral("TextPassword"));
    text_password_->setEchoMode(QLineEdit::Password);
    text_password_->setFont(arial(true));
    set_palette_colour(text_password_, QPalette::Base, kLightGrey);
    cmd_stop_->setObjectName(QStringLiteral("CmdStop"));
    cmd_continue_->setObjectName(QStringLiteral("CmdContinue"));

    auto* pictures = new QHBoxLayout;
    const QPixmap warning = style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(kPictureSize, kPictureSize);
    warning_picture_ = picture(warning, this);
    stop_sign_picture_ = picture(stop_sign(devicePixelRatioF()), this);
    pictures->addWidget(warning_picture_);
    pictures->addWidget(stop_sign_picture_);
    pictures->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmd_stop_);
    buttons->addWidget(cmd_continue_);
    auto* column = new QVBoxLayout(this);
    column->addLayout(pictures);
    column->addWidget(label);
    column->addWidget(text_password_);
    column->addLayout(buttons);
    column->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(cmd_continue_, cmd_stop_);
    setTabOrder(cmd_stop_, text_password_);
    cmd_continue_->setFocus();

    connect(text_password_, &QLineEdit::textChanged, this, &stop_dialog::TextPassword_Change);
    connect(cmd_stop_, &QPushButton::clicked, this, &stop_dialog::CmdStop_Click);
    connect(cmd_continue_, &QPushButton::clicked, this, &stop_dialog::CmdContinue_Click);
    connect(&check_, &latest_password_check::checked, this, [this](bool match) {
        cmd_stop_->setEnabled(match);
        if (match && focus_on_match_)
            cmd_stop_->setFocus();
    });

    // No password set: the still empty entry matches, and the focus stays on Continue.
    check_entry(false);
}

void stop_dialog::TextPassword_Change(const QString&) { check_entry(true); }

void stop_dialog::check_entry(bool focus_on_match)
{
    cmd_stop_->setEnabled(false);
    focus_on_match_ = focus_on_match;
    check_.check(text_password_->text(), stop_passwd_);
}

void stop_dialog::CmdStop_Click()
{
    stop_status_ = true;
    accept();
}

void stop_dialog::CmdContinue_Click()
{
    stop_status_ = false;
    reject();
}

} // namespace vesk
