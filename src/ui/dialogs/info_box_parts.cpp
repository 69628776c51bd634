#include "ui/dialogs/info_box_parts.h"

#include "ui/controls/palette.h"
#include "ui/controls/palette_colour.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>

namespace vesk {

QFrame* info_frame(QWidget* parent, const char* name)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    f->setFrameShape(QFrame::Box);
    fill_background(f, Qt::white);
    set_palette_colour(f, QPalette::WindowText, Qt::black);
    return f;
}

QLabel* info_text(const QString& text, const QFont& font, QWidget* parent, const char* name)
{
    auto* l = new QLabel(text, parent);
    l->setFont(font);
    if (name)
        l->setObjectName(QLatin1String(name));
    // A click on a text is no click on the background behind it.
    l->setAttribute(Qt::WA_NoMousePropagation);
    return l;
}

QLabel* info_picture(const QPixmap& pixmap, QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setPixmap(pixmap);
    l->setAttribute(Qt::WA_NoMousePropagation);
    return l;
}

// A computer: screen, stand and foot, over the whole picture. (The style's
// computer picture comes no larger than 16 pixels, a speck in its place.)
QPixmap computer_picture(qreal pixel_ratio)
{
    QPixmap pixmap(QSize(kInfoPictureSize, kInfoPictureSize) * pixel_ratio);
    pixmap.setDevicePixelRatio(pixel_ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kInfoPictureSize / 48.0, kInfoPictureSize / 48.0); // drawn on a grid of 48
    const QPen outline(QColor(0x40, 0x40, 0x40), 1.5);
    const QColor case_grey(0xC8, 0xC8, 0xC8);
    p.setPen(outline);
    p.setBrush(case_grey);
    p.drawRoundedRect(QRectF(1.5, 1.5, 45, 33), 3, 3);
    QLinearGradient screen(0, 6, 0, 30);
    screen.setColorAt(0, QColor(0x3A, 0x7B, 0xD5));
    screen.setColorAt(1, QColor(0x10, 0x3A, 0x80));
    p.setPen(Qt::NoPen);
    p.setBrush(screen);
    p.drawRect(QRectF(6, 6, 36, 24));
    p.setPen(outline);
    p.setBrush(case_grey);
    p.drawRect(QRectF(20, 34.5, 8, 5));              // stand
    p.drawRoundedRect(QRectF(8, 39.5, 32, 7), 2, 2); // foot
    return pixmap;
}

} // namespace vesk
