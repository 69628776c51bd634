/*
 * Draws a round dial by mapping values as a fraction of the maximum onto a 270-degree clockwise
 * arc: a white face, coloured bands along the rim, labelled major ticks and a needle. Each setter
 * stores its value and repaints only when the value changed, and paintEvent reads all of that
 * state in one pass, so setters may come in any order. A maximum that is not a positive finite
 * number leaves the scale at zero: the tick lines are drawn, but there are no bands or labels, and
 * the needle rests at the start.
 */
#include "ui/controls/angular_gauge.h"

#include "ui/controls/gauge_scale.h"
#include "ui/controls/palette.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vesk {

namespace {

// Angles are in Qt's counter-clockwise degrees from three o'clock: 225 is lower left, and
// subtracting fraction times 270 turns clockwise, so fraction 1 lands at -45, lower right.
constexpr double kStartDeg = 225; // 0 at lower left
constexpr double kSweepDeg = 270; // clockwise to lower right
// Part of the side left free around the dial: a caption that reaches into the
// gauge's box from above (the sensor frame's) stays clear of the ring.
constexpr double kBezel = 0.07;

// Any non-finite fraction, including one from an infinite value, becomes 0 rather than 1.
double clamp01(double f) { return std::isfinite(f) ? std::clamp(f, 0.0, 1.0) : 0.0; }

} // namespace

angular_gauge::angular_gauge(QWidget* parent) : QWidget(parent) {}

void angular_gauge::set_value(double v)
{
    if (v == value_)
        return;
    value_ = v;
    update();
}

void angular_gauge::set_maximum(double v)
{
    if (v == maximum_)
        return;
    maximum_ = v;
    update();
}

void angular_gauge::set_major_tick_count(int n)
{
    if (n == ticks_)
        return;
    ticks_ = n;
    update();
}

void angular_gauge::set_section_count(int n)
{
    // The comparison is made after clamping, so asking for 5 sections when 3 are already set
    // repaints nothing.
    if (std::clamp(n, 0, 3) == sections_)
        return;
    sections_ = std::clamp(n, 0, 3);
    update();
}

void angular_gauge::set_section_color(int s, const QColor& color)
{
    if (s < 0 || s > 2 || colors_[s] == color)
        return;
    colors_[s] = color;
    update();
}

QColor angular_gauge::section_color(int s) const { return s >= 0 && s <= 2 ? colors_[s] : kBlack; }

void angular_gauge::set_section_end(int s, double end)
{
    if (s < 0 || s > 1 || ends_[s] == end)
        return;
    ends_[s] = end;
    update();
}

double angular_gauge::section_end(int s) const { return s >= 0 && s <= 1 ? ends_[s] : 0; }

void angular_gauge::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(width(), height());
    const QPointF c(width() / 2.0, height() / 2.0);
    // The bezel is kept at 2 px or more; a 100 px square gives a radius of 50 - 7 = 43. Below 8 px
    // nothing at all is drawn.
    const double r = side / 2 - std::max(2.0, side * kBezel);
    if (r < 8)
        return;

    p.setPen(QPen(kDarkGrey, 1.5));
    p.setBrush(Qt::white);
    p.drawEllipse(c, r, r);

    const double top = std::isfinite(maximum_) && maximum_ > 0 ? maximum_ : 0;
    auto fraction = [&](double v) { return top > 0 ? clamp01(v / top) : 0.0; };
    auto degrees = [&](double f) { return kStartDeg - f * kSweepDeg; };
    auto at = [&](double f, double radius) {
        const double a = qDegreesToRadians(degrees(f));
        // Screen y grows downward, so the sine is subtracted.
        return QPointF(c.x() + radius * std::cos(a), c.y() - radius * std::sin(a));
    };

    // colour sections along the rim
    const auto bounds = section_bounds(top, ends_[0], ends_[1]);
    const double band = std::max(3.0, r * 0.12);
    // The band's centre line lies at r - 2 - band/2, so a pen as wide as band fills the ring from
    // r - 2 inwards to r - 2 - band.
    const QRectF band_rect(c.x() - (r - 2 - band / 2), c.y() - (r - 2 - band / 2), 2 * (r - 2 - band / 2),
                           2 * (r - 2 - band / 2));
    for (int s = 0; s < sections_ && top > 0; ++s) {
        const double f0 = fraction(bounds[s]), f1 = fraction(bounds[s + 1]);
        // Empty or reversed sections, such as both bounds clamped to the same stop, are skipped.
        if (f1 <= f0)
            continue;
        p.setPen(QPen(colors_[s], band, Qt::SolidLine, Qt::FlatCap));
        // drawArc takes sixteenths of a degree, and a negative span runs clockwise from f0's angle
        // towards f1's.
        p.drawArc(band_rect, int(degrees(f0) * 16), int(-(f1 - f0) * kSweepDeg * 16));
    }

    // major ticks with their values; the end values always, the others where they fit
    const int ticks = std::clamp(ticks_, 2, 50);
    QFont f(kDesignFontFamily);
    f.setPixelSize(std::max(7, int(side / 12)));
    p.setFont(f);
    const QFontMetricsF fm(f);
    std::vector<QRectF> boxes(ticks);
    std::vector<QString> texts(ticks);
    for (int k = 0; k < ticks; ++k) {
        // With 7 ticks and a maximum of 1200, tick k sits at fraction k/6 and is labelled 200k.
        const double tf = double(k) / (ticks - 1);
        p.setPen(QPen(Qt::black, 1.2));
        p.drawLine(at(tf, r - 2 - band - 1), at(tf, r - 2));
        texts[k] = QString::number(top * tf, 'g', 6);
        boxes[k] = QRectF(0, 0, fm.horizontalAdvance(texts[k]), fm.height());
        // inset by the label's own extent in the direction of the centre
        const double a = qDegreesToRadians(degrees(tf));
        // Moves the label's centre inwards by half its width where the radius is horizontal and by
        // half its height where it is vertical, so the box sits just inside the tick's inner end.
        const double inset = std::abs(std::cos(a)) * boxes[k].width() / 2 + std::abs(std::sin(a)) * fm.height() / 2;
        boxes[k].moveCenter(at(tf, r - 2 - band - 3 - inset));
    }
    if (top > 0) {
        auto clear_of = [&](const QRectF& b, const QRectF& other) {
            return !b.intersects(other.adjusted(-1, -1, 1, 1));
        };
        int last_drawn = 0;
        for (int k = 0; k < ticks; ++k) {
            const bool end = k == 0 || k == ticks - 1;
            // Going from left to right, an inner label is drawn only if it clears, by 1 px, both
            // the last label drawn and the final label; the first and final labels are always
            // drawn.
            if (!end && (!clear_of(boxes[k], boxes[last_drawn]) || !clear_of(boxes[k], boxes[ticks - 1])))
                continue;
            p.drawText(boxes[k], Qt::AlignCenter, texts[k]);
            last_drawn = k;
        }
    }

    // needle
    const double nf = fraction(value_);
    const double a = qDegreesToRadians(degrees(nf));
    const QPointF dir(std::cos(a), -std::sin(a));
    const QPointF side_dir(-dir.y(), dir.x());
    const double hub = std::max(2.5, r * 0.08);
    QPainterPath needle;
    // The tip stops at the inner edge of the band, the sides reach 0.6 hub out, and the tail ends
    // 1.5 hub behind the centre; the hub circle is drawn over the base.
    needle.moveTo(c + dir * (r - band - 3));
    needle.lineTo(c + side_dir * hub * 0.6);
    needle.lineTo(c - dir * hub * 1.5);
    needle.lineTo(c - side_dir * hub * 0.6);
    needle.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 20, 20));
    p.drawPath(needle);
    p.setBrush(QColor(90, 90, 90));
    p.drawEllipse(c, hub, hub);
}

} // namespace vesk
