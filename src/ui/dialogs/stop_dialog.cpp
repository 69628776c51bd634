/*
 * A password gate for stopping data logging. Every change to the entry disables Stop and asks
 * check_ to compare the typed text with the stored password; Stop is re-enabled only when check_
 * reports a match through its checked signal. Stop records stop_status_ = true and accepts, while
 * Continue records false and rejects. The picture row uses the style's warning icon and a painted
 * stop sign.
 */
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
    // Arial at 9.75 pt, bold for the password entry.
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
    // The pixmap is allocated in device pixels and tagged with the ratio, so it paints as 32 by 32
    // logical units.
    QPixmap pixmap(QSize(kPictureSize, kPictureSize) * pixel_ratio);
    pixmap.setDevicePixelRatio(pixel_ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // With centre 16, a radius of 15 keeps the 1-pixel outline inside the pixmap.
    const double centre = kPictureSize / 2.0, radius = centre - 1;
    QPolygonF octagon;
    for (int k = 0; k < 8; ++k) {
        // Starting the vertices at 22.5° and stepping by 45° gives flat top, bottom and side
        // edges.
        const double a = (22.5 + 45 * k) * std::numbers::pi / 180;
        octagon << QPointF(centre + radius * std::cos(a), centre + radius * std::sin(a));
    }
    p.setPen(QPen(QColor(0x80, 0, 0), 1));
    p.setBrush(QColor(0xD0, 0, 0));
    p.drawPolygon(octagon);
    // The bar is 5.76 units tall and 19.2 wide, starting at x = 6.4, and is centred vertically.
    const double bar = kPictureSize * 0.18;
    p.fillRect(QRectF(kPictureSize * 0.2, centre - bar / 2, kPictureSize * 0.6, bar), Qt::white);
    return pixmap;
}

} // namespace

stop_dialog::stop_dialog(QString stored_password, QWidget* owner, password_check check)
    : QDialog(owner)
    , stop_passwd_(std::move(stored_password))
    , check_(std::move(check))
    , password_edit_(new QLineEdit(this))
    , stop_button_(new QPushButton(QStringLiteral("Stop Logging"), this))
    , continue_button_(new QPushButton(QStringLiteral("Continue Logging"), this))
{
    setWindowTitle(QStringLiteral("stop data logging"));
    setWindowFlags(kFixedDialogFlags);
    setObjectName(QStringLiteral("stop_dialog"));
    fill_background(this, Qt::white);

    auto* label = new QLabel(QStringLiteral("To stop data-logging enter password :"), this);
    label->setFont(arial(false));

    password_edit_->setObjectName(QStringLiteral("password_edit"));
    password_edit_->setEchoMode(QLineEdit::Password);
    password_edit_->setFont(arial(true));
    set_palette_colour(password_edit_, QPalette::Base, kLightGrey);
    stop_button_->setObjectName(QStringLiteral("stop_button"));
    continue_button_->setObjectName(QStringLiteral("continue_button"));

    auto* pictures = new QHBoxLayout;
    const QPixmap warning = style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(kPictureSize, kPictureSize);
    warning_picture_ = picture(warning, this);
    stop_sign_picture_ = picture(stop_sign(devicePixelRatioF()), this);
    pictures->addWidget(warning_picture_);
    pictures->addWidget(stop_sign_picture_);
    pictures->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(stop_button_);
    buttons->addWidget(continue_button_);
    auto* column = new QVBoxLayout(this);
    column->addLayout(pictures);
    column->addWidget(label);
    column->addWidget(password_edit_);
    column->addLayout(buttons);
    column->setSizeConstraint(QLayout::SetFixedSize);

    // Tab order is Continue, then Stop, then the password entry.
    setTabOrder(continue_button_, stop_button_);
    setTabOrder(stop_button_, password_edit_);
    continue_button_->setFocus();

    connect(password_edit_, &QLineEdit::textChanged, this, &stop_dialog::check_typed_password);
    connect(stop_button_, &QPushButton::clicked, this, &stop_dialog::stop_logging);
    connect(continue_button_, &QPushButton::clicked, this, &stop_dialog::continue_logging);
    connect(&check_, &latest_password_check::checked, this, [this](bool match) {
        // Focus moves to Stop only on a match from typing; the initial check leaves it on
        // Continue.
        stop_button_->setEnabled(match);
        if (match && focus_on_match_)
            stop_button_->setFocus();
    });

    // No password set: the still empty entry matches, and the focus stays on Continue.
    check_entry(false);
}

void stop_dialog::check_typed_password(const QString&) { check_entry(true); }

void stop_dialog::check_entry(bool focus_on_match)
{
    // Disabling first means a match from an earlier text cannot leave Stop enabled while the new
    // check is pending.
    stop_button_->setEnabled(false);
    focus_on_match_ = focus_on_match;
    check_.check(password_edit_->text(), stop_passwd_);
}

void stop_dialog::stop_logging()
{
    // stop_status_ records which button closed the dialog, for reading once exec has returned.
    stop_status_ = true;
    accept();
}

void stop_dialog::continue_logging()
{
    stop_status_ = false;
    reject();
}

} // namespace vesk
