/*
 * Draws the detailed picture into a QImage, converting each point from the drawing's own units to
 * pixels through detail_units. Colour and text position persist between calls until clear resets
 * them. print treats the text position as the top-left corner, so the baseline is shifted down by
 * the font's ascent.
 */
#include "ui/diagrams/detail_image_surface.h"

#include "diagrams/detail_units.h"
#include "ui/controls/bbggrr.h"

#include <QFontMetricsF>
#include <QPainter>

namespace vesk {

namespace {
constexpr int kFontPixels = 10; // the legends end before the check boxes that follow them
} // namespace

detail_image_surface::detail_image_surface(QSize pixels) { resize(pixels); }

void detail_image_surface::resize(QSize pixels)
{
    image_ = QImage(pixels, QImage::Format_RGB32);
    clear();
}

QFont detail_image_surface::font()
{
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(kFontPixels);
    return f;
}

void detail_image_surface::clear()
{
    image_.fill(colour_from_bbggrr(detail_colour::back));
    // After a clear, the next print starts again at the top-left corner.
    text_pos_ = {0, 0};
}

void detail_image_surface::set_color(std::uint32_t bbggrr) { colour_ = colour_from_bbggrr(bbggrr); }

void detail_image_surface::line(QPointF from, QPointF to)
{
    QPainter p(&image_);
    // Pen width 0 is Qt's cosmetic line, one pixel wide whatever the painter's transform.
    p.setPen(QPen(colour_, 0));
    p.drawLine(QLineF(detail_units::to_pixels(from), detail_units::to_pixels(to)));
}

void detail_image_surface::set_text_pos(QPointF at) { text_pos_ = at; }

void detail_image_surface::print(const QString& text)
{
    QPainter p(&image_);
    const QFont f = font();
    p.setFont(f);
    p.setPen(colour_);
    const QPointF top_left = detail_units::to_pixels(text_pos_);
    p.drawText(top_left + QPointF(0, QFontMetricsF(f).ascent()), text);
}

double detail_image_surface::scale_width() const { return detail_units::scale_width(image_.width()); }

double detail_image_surface::scale_height() const { return detail_units::scale_height(image_.height()); }

} // namespace vesk
