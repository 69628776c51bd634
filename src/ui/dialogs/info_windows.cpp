/*
 * Builds three modal information dialogs on white framed panels. The About box shows the product
 * name, a line of text, the version and two pictures, and closes on a text key or a left click on
 * bare background. The software info box shows version and date rows with an OK button. The status
 * window shows the text returned by a callback, reformatted by status_text::shown_form and
 * reloaded only on Refresh. Helpers in the unnamed namespace build the shared frame, labels and
 * pictures, and each opener makes its dialog on the stack and runs it with exec.
 */
#include "ui/dialogs/info_windows.h"

#include "core/program_version.h"
#include "ui/controls/design_font.h"
#include "ui/controls/event_lines_box.h"
#include "ui/controls/palette.h"
#include "ui/controls/palette_colour.h"
#include "ui/logic/status_text.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace vesk {

namespace {

// This is the logical pixel size of each picture; the computer drawing is laid out on a 48-unit
// grid and scaled to it.
constexpr int kPictureSize = 48;

QFrame* white_frame(QWidget* parent, const char* name)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    f->setFrameShape(QFrame::Box);
    fill_background(f, Qt::white);
    set_palette_colour(f, QPalette::WindowText, Qt::black);
    return f;
}

QLabel* text_label(const QString& text, const QFont& font, QWidget* parent, const char* name = nullptr)
{
    auto* l = new QLabel(text, parent);
    l->setFont(font);
    if (name)
        l->setObjectName(QLatin1String(name));
    // A click on a text is no click on the background behind it.
    l->setAttribute(Qt::WA_NoMousePropagation);
    return l;
}

QLabel* picture(const QPixmap& pixmap, QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setPixmap(pixmap);
    // Clicks on pictures are held back too, so only bare frame counts as background for
    // about_dialog.
    l->setAttribute(Qt::WA_NoMousePropagation);
    return l;
}

QPixmap style_picture(QStyle* style, QStyle::StandardPixmap which)
{
    // QIcon may return a pixmap smaller than 48×48 when it has none that large, but never a larger
    // one.
    return style->standardIcon(which).pixmap(kPictureSize, kPictureSize);
}

// A computer: screen, stand and foot, over the whole picture. (The style's
// computer picture comes no larger than 16 pixels, a speck in its place.)
QPixmap computer_picture(qreal pixel_ratio)
{
    // The pixmap is sized in device pixels, such as 96×96 at ratio 2, and the ratio set next makes
    // it lay out as 48 logical pixels.
    QPixmap pixmap(QSize(kPictureSize, kPictureSize) * pixel_ratio);
    pixmap.setDevicePixelRatio(pixel_ratio);
    // A transparent start lets the white frame show around the drawn shape.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kPictureSize / 48.0, kPictureSize / 48.0); // drawn on a grid of 48
    const QPen outline(QColor(0x40, 0x40, 0x40), 1.5);
    const QColor case_grey(0xC8, 0xC8, 0xC8);
    p.setPen(outline);
    p.setBrush(case_grey);
    // The case spans 1.5 to 46.5 across and 1.5 to 34.5 down, inset by the 1.5 pen width so the
    // outline stays inside the grid.
    p.drawRoundedRect(QRectF(1.5, 1.5, 45, 33), 3, 3);
    // The gradient runs top to bottom over the screen rectangle, which spans y 6 to 30.
    QLinearGradient screen(0, 6, 0, 30);
    screen.setColorAt(0, QColor(0x3A, 0x7B, 0xD5));
    screen.setColorAt(1, QColor(0x10, 0x3A, 0x80));
    p.setPen(Qt::NoPen);
    p.setBrush(screen);
    p.drawRect(QRectF(6, 6, 36, 24));
    p.setPen(outline);
    p.setBrush(case_grey);
    // The stand starts at y 34.5, where the case ends, and the foot at 39.5, where the 5-high
    // stand ends.
    p.drawRect(QRectF(20, 34.5, 8, 5));              // stand
    p.drawRoundedRect(QRectF(8, 39.5, 32, 7), 2, 2); // foot
    return pixmap;
}

} // namespace

// ---- about_dialog ----

about_dialog::about_dialog(QWidget* owner) : QDialog(owner), background_(white_frame(this, "background"))
{
    // background_ is made in the initializer list, so it already exists to parent the labels
    // below.
    setObjectName(QStringLiteral("about_dialog"));
    setWindowTitle(QStringLiteral("About"));
    setFont(design_font(8.25));

    product_name_label_ = text_label(product_name(), design_font(24, true), background_, "product_name_label");
    set_palette_colour(product_name_label_, QPalette::WindowText, kDarkRed);
    product_name_label_->setAlignment(Qt::AlignCenter);
    auto* line = text_label(QStringLiteral("Data logger and live monitor for Evaluators"), design_font(9.75),
                            background_, "lblProductLine");
    line->setAlignment(Qt::AlignCenter);
    version_label_ = text_label(program_version_line(), design_font(12, true), background_, "version_label");
    version_label_->setAlignment(Qt::AlignCenter);

    auto* pictures = new QHBoxLayout;
    pictures->addWidget(picture(computer_picture(devicePixelRatioF()), background_, "computer_picture")); // Image2
    pictures->addStretch();
    pictures->addWidget(picture(style_picture(style(), QStyle::SP_MessageBoxInformation), background_,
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
    outer->setSizeConstraint(QLayout::SetFixedSize);

    // The filter lets mouse clicks on the frame close the dialog; its labels do not pass their
    // clicks on, so clicks on text never reach it.
    background_->installEventFilter(this);
}

void about_dialog::keyPressEvent(QKeyEvent* e)
{
    // Any key that yields text closes the box; keys without text, such as Shift or the arrows,
    // keep QDialog's handling.
    if (!e->text().isEmpty()) {
        close();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool about_dialog::eventFilter(QObject* watched, QEvent* e)
{
    // Presses and releases on the frame are consumed here whether or not they close the box.
    if (watched == background_ && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease)) {
        const auto* me = static_cast<QMouseEvent*>(e);
        const QPoint at = me->position().toPoint();
        // A point counts only when it is inside the frame and over no child widget; a release
        // dragged outside the frame fails the first test.
        const bool on_bare_frame = background_->rect().contains(at) && background_->childAt(at) == nullptr;
        if (e->type() == QEvent::MouseButtonPress) {
            // Each press resets the flag, so only a left press on bare frame arms it.
            pressed_on_background_ = on_bare_frame && me->button() == Qt::LeftButton;
        } else if (pressed_on_background_ && on_bare_frame && me->button() == Qt::LeftButton) {
            pressed_on_background_ = false;
            close();
        }
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

// ---- software_info_dialog ----

software_info_dialog::software_info_dialog(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("software_info_dialog"));
    setWindowTitle(QStringLiteral("Software info "));
    setFont(design_font(8.25));

    QFrame* frame = white_frame(this, "info_frame"); // Frame1
    auto* title = text_label(product_name() + QStringLiteral(" Info"), design_font(14.25, true), frame, "title");
    set_palette_colour(title, QPalette::WindowText, kDarkRed);
    title->setAlignment(Qt::AlignCenter);
    const QFont row_font = design_font(11.25, true);
    // Only the two value labels are kept as members; the captions are local.
    version_label_ = text_label(program_version(), row_font, frame, "version_label");
    date_label_ = text_label(program_version_date(), row_font, frame, "date_label");

    auto* rows = new QGridLayout;
    rows->addWidget(text_label(QStringLiteral("Version:"), row_font, frame), 0, 0);
    rows->addWidget(version_label_, 0, 1);
    rows->addWidget(text_label(QStringLiteral("Date:"), row_font, frame), 1, 0);
    rows->addWidget(date_label_, 1, 1);
    rows->setColumnStretch(1, 1);
    rows->setHorizontalSpacing(16);

    auto* inner = new QVBoxLayout(frame);
    inner->setContentsMargins(20, 16, 20, 12);
    inner->addWidget(title);
    inner->addSpacing(16);
    inner->addLayout(rows);
    inner->addWidget(picture(computer_picture(devicePixelRatioF()), frame, "computer_picture"), 0, Qt::AlignRight);

    ok_button_ = new QPushButton(QStringLiteral("ok"), this);
    ok_button_->setObjectName(QStringLiteral("ok_button"));
    connect(ok_button_, &QPushButton::clicked, this, &QDialog::accept);

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(frame);
    outer->addWidget(ok_button_, 0, Qt::AlignHCenter);
    outer->setSizeConstraint(QLayout::SetFixedSize);
}

// ---- status_text_dialog ----

status_text_dialog::status_text_dialog(std::function<QString()> status_text, QWidget* owner)
    : QDialog(owner), status_text_(std::move(status_text))
{
    setObjectName(QStringLiteral("status_text_dialog"));
    setWindowTitle(QStringLiteral("Status window"));
    setFont(design_font(8.25));

    event_lines_edit_ = new QPlainTextEdit(this);
    event_lines_edit_->setObjectName(QStringLiteral("event_lines_edit"));
    set_event_lines_look(*event_lines_edit_);
    // The text box has a fixed 880×560 size, which together with SetFixedSize sets the dialog's
    // size.
    event_lines_edit_->setFixedSize(880, 560);
    set_palette_colour(event_lines_edit_, QPalette::Text, Qt::black);

    refresh_button_ = new QPushButton(QStringLiteral("Refresh"), this);
    refresh_button_->setObjectName(QStringLiteral("refresh_button"));
    close_button_ = new QPushButton(QStringLiteral("Close"), this);
    close_button_->setObjectName(QStringLiteral("close_button"));
    connect(refresh_button_, &QPushButton::clicked, this, &status_text_dialog::refresh);
    connect(close_button_, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(refresh_button_);
    buttons->addStretch();
    buttons->addWidget(close_button_);
    auto* column = new QVBoxLayout(this);
    column->addWidget(event_lines_edit_);
    column->addLayout(buttons);
    column->setSizeConstraint(QLayout::SetFixedSize);

    close_button_->setFocus();
    // The text is filled once on opening; later changes show only after Refresh.
    refresh();
}

void status_text_dialog::refresh()
{
    // An empty callback gives shown_form an empty string, and each refresh replaces the whole text
    // rather than appending to it.
    event_lines_edit_->setPlainText(status_text::shown_form(status_text_ ? status_text_() : QString()));
}

// ---- openers ----

void show_about_dialog(QWidget* owner)
{
    about_dialog d(owner);
    // The exec result is ignored, and the dialog is destroyed on return.
    d.exec();
}

void show_software_info_dialog(QWidget* owner)
{
    software_info_dialog d(owner);
    d.exec();
}

void show_status_text_dialog(std::function<QString()> status_text, QWidget* owner)
{
    status_text_dialog d(std::move(status_text), owner);
    d.exec();
}

} // namespace vesk
