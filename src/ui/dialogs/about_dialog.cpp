/*
 * Builds the About box: a frame that fills the window holds the centred product name, product line
 * and version texts above a row of two pictures, and an outer layout with no margin wraps that
 * frame at a fixed size. A key that yields text closes the box in keyPressEvent. A left press and
 * a left release that both land on the bare frame, outside every child, close it through the event
 * filter installed on the frame. show_about_dialog runs one instance modally on the stack.
 */
#include "ui/dialogs/about_dialog.h"

#include "core/program_version.h"
#include "ui/controls/design_font.h"
#include "ui/controls/palette.h"
#include "ui/controls/palette_colour.h"
#include "ui/dialogs/info_box_parts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>
#include <QVBoxLayout>

namespace vesk {

namespace {

QPixmap style_picture(QStyle* style, QStyle::StandardPixmap which)
{
    // The style's standard icon is rendered as a square of kInfoPictureSize on each side.
    return style->standardIcon(which).pixmap(kInfoPictureSize, kInfoPictureSize);
}

} // namespace

about_dialog::about_dialog(QWidget* owner) : QDialog(owner), background_(info_frame(this, "background"))
{
    setObjectName(QStringLiteral("about_dialog"));
    setWindowTitle(QStringLiteral("About"));
    setFont(design_font(8.25));

    product_name_label_ = info_text(product_name(), design_font(24, true), background_, "product_name_label");
    set_palette_colour(product_name_label_, QPalette::WindowText, kDarkRed);
    product_name_label_->setAlignment(Qt::AlignCenter);
    auto* line = info_text(QStringLiteral("Data logger and live monitor for Evaluators"), design_font(9.75),
                           background_, "product_line_label");
    line->setAlignment(Qt::AlignCenter);
    version_label_ = info_text(program_version_line(), design_font(12, true), background_, "version_label");
    version_label_->setAlignment(Qt::AlignCenter);

    auto* pictures = new QHBoxLayout;
    pictures->addWidget(info_picture(computer_picture(devicePixelRatioF()), background_, "computer_picture")); // Image2
    pictures->addStretch();
    pictures->addWidget(info_picture(style_picture(style(), QStyle::SP_MessageBoxInformation), background_,
                                     "information_picture")); // Image1

    auto* inner = new QVBoxLayout(background_);
    inner->setContentsMargins(24, 24, 24, 16);
    inner->addWidget(product_name_label_);
    inner->addWidget(line);
    inner->addSpacing(24);
    inner->addWidget(version_label_);
    inner->addSpacing(16);
    inner->addLayout(pictures);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(background_);
    // SetFixedSize gives the window its layout's size hint and keeps the user from resizing it.
    outer->setSizeConstraint(QLayout::SetFixedSize);

    // The frame's mouse presses and releases reach eventFilter below, which decides whether they
    // close the box.
    background_->installEventFilter(this);
}

void about_dialog::keyPressEvent(QKeyEvent* e)
{
    // Keys without text, such as arrows or a modifier pressed alone, fall through to QDialog's own
    // handling.
    if (!e->text().isEmpty()) {
        close();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool about_dialog::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == background_ && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease)) {
        const auto* me = static_cast<QMouseEvent*>(e);
        const QPoint at = me->position().toPoint();
        // The rect check matters for the release, which can arrive outside the frame while the
        // mouse is still grabbed. A null childAt means the point is not on a label or a picture.
        const bool on_bare_frame = background_->rect().contains(at) && background_->childAt(at) == nullptr;
        if (e->type() == QEvent::MouseButtonPress) {
            // Every press sets the flag again, so a press on a text followed by a release on the
            // frame does not close the box.
            pressed_on_background_ = on_bare_frame && me->button() == Qt::LeftButton;
        } else if (pressed_on_background_ && on_bare_frame && me->button() == Qt::LeftButton) {
            pressed_on_background_ = false;
            close();
        }
        // Both events are consumed here, so the frame's own press and release handling never runs.
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

void show_about_dialog(QWidget* owner)
{
    // exec blocks until the box closes, and the stack object then deletes itself and its children.
    about_dialog d(owner);
    d.exec();
}

} // namespace vesk
