/*
 * Draws a row of seven-segment digits for a rounded value. The value becomes a fixed-width text
 * once, when it is set. paintEvent maps each character of that text to a bit mask and paints all
 * seven segments of every cell: lit ones in the chosen colour, the rest in a faint shade derived
 * from it. A repaint happens only when the text or the colour changes.
 */
#include "ui/controls/seven_segment.h"

#include <QPainter>
#include <QPolygonF>

#include <array>
#include <cmath>
#include <utility>

namespace vesk {

namespace {

// Segments a..g as bits 0..6: top, upper right, lower right, bottom, lower left, upper left, middle.
constexpr std::array<std::uint8_t, 10> kDigitSegments{0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
constexpr std::uint8_t kDash = 0x40;

// Any character other than a digit or '-' lights no segment, so a padding space shows as an unlit
// cell.
std::uint8_t segments_of(QChar c)
{
    if (c.isDigit())
        return kDigitSegments[c.digitValue()];
    return c == QLatin1Char('-') ? kDash : 0;
}

// One segment as a six-cornered bar between two points, t thick.
QPolygonF segment(QPointF a, QPointF b, double t)
{
    const double h = t / 2;
    // The tips stand h in from each end point and the full thickness starts t in. Two segments
    // meeting at a corner therefore leave a narrow diagonal gap instead of overlapping.
    if (a.y() == b.y())
        return QPolygonF({{a.x() + h, a.y()},
                          {a.x() + t, a.y() - h},
                          {b.x() - t, b.y() - h},
                          {b.x() - h, b.y()},
                          {b.x() - t, b.y() + h},
                          {a.x() + t, a.y() + h}});
    return QPolygonF({{a.x(), a.y() + h},
                      {a.x() + h, a.y() + t},
                      {b.x() + h, b.y() - t},
                      {b.x(), b.y() - h},
                      {b.x() - h, b.y() - t},
                      {a.x() - h, a.y() + t}});
}

} // namespace

seven_segment::seven_segment(int digits, QWidget* parent)
    : QWidget(parent), digits_(std::clamp(digits, 1, 12)), text_(text_of(value_))
{
}

// The shown text decides: a value that rounds to the same text repaints nothing.
void seven_segment::set_value(double v)
{
    if (v == value_)
        return;
    value_ = v;
    QString t = text_of(v);
    if (t == text_)
        return;
    text_ = std::move(t);
    update();
}

void seven_segment::set_color(const QColor& color)
{
    if (color == color_)
        return;
    color_ = color;
    update();
}

QString seven_segment::text_of(double v) const
{
    const QString dashes(digits_, QLatin1Char('-'));
    // Values that are not finite, or whose magnitude reaches 1e15, show dashes before any
    // conversion to a 64-bit integer.
    if (!std::isfinite(v) || std::abs(v) >= 1e15)
        return dashes;
    const QString t = QString::number(qint64(std::nearbyint(v)));
    // A text longer than the digits, sign included, shows dashes: -1000 on four digits gives
    // "----". A shorter text is right-aligned with spaces, so 42 gives "  42".
    return t.size() > digits_ ? dashes : t.rightJustified(digits_, QLatin1Char(' '));
}

void seven_segment::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::black);

    const QColor& lit = color_;
    // Unlit segments use a seventh of each channel plus 12, so red (255, 0, 0) gives (48, 12, 12).
    const QColor unlit(lit.red() / 7 + 12, lit.green() / 7 + 12, lit.blue() / 7 + 12);
    const QString& t = text_;
    // Each digit gets an equal share of the width, less one pixel at each side. At the size hint
    // for four digits, 78 by 28, the cell is 19, h is 22, the glyph width is min(15, 12.1) = 12.1
    // and the thickness is 2.42.
    const double cell = double(width() - 2) / digits_;
    const double h = height() - 6;
    const double w = std::min(cell - 4, h * 0.55);
    const double thick = std::max(1.5, w * 0.2);
    p.setPen(Qt::NoPen);
    for (int d = 0; d < digits_; ++d) {
        const double x0 = 1 + d * cell + (cell - w) / 2, x1 = x0 + w;
        const double y0 = 3, ym = 3 + h / 2, y1 = 3 + h;
        const std::array<QPolygonF, 7> segs{segment({x0, y0}, {x1, y0}, thick), segment({x1, y0}, {x1, ym}, thick),
                                            segment({x1, ym}, {x1, y1}, thick), segment({x0, y1}, {x1, y1}, thick),
                                            segment({x0, ym}, {x0, y1}, thick), segment({x0, y0}, {x0, ym}, thick),
                                            segment({x0, ym}, {x1, ym}, thick)};
        // Bit s of the mask lights segs[s], in the order the segments are listed above.
        const std::uint8_t on = segments_of(t[d]);
        for (int s = 0; s < 7; ++s) {
            p.setBrush((on >> s) & 1 ? lit : unlit);
            p.drawPolygon(segs[s]);
        }
    }
}

} // namespace vesk
