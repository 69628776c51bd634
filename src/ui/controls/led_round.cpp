/*
 * Paints a round light as a shaded disc that fits the widget's smaller side. set_on repaints only
 * when the state actually changes.
 */
#include "ui/controls/led_round.h"

#include <QPainter>
#include <QRadialGradient>

namespace vesk {

led_round::led_round(const QColor& on_color, QWidget* parent) : QWidget(parent), color_(on_color) {}

void led_round::set_on(bool on)
{
    if (on == on_)
        return;
    on_ = on;
    update();
}

void led_round::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double r = std::min(width(), height()) / 2.0 - 1.5;
    // A widget too small for a one-pixel radius paints nothing.
    if (r < 1)
        return;
    const QPointF c(width() / 2.0, height() / 2.0);
    const QColor& base = color_;
    // When off, each channel is scaled to 30 percent. For example, (0, 255, 0) becomes (0, 76, 0).
    const QColor body = on_ ? base : QColor(base.red() * 3 / 10, base.green() * 3 / 10, base.blue() * 3 / 10);
    // The gradient's centre sits up and left of the middle, so the highlight falls on the upper
    // left.
    QRadialGradient glow(c - QPointF(r * 0.35, r * 0.35), r * 1.3);
    glow.setColorAt(0, on_ ? body.lighter(170) : body.lighter(140));
    glow.setColorAt(0.45, body);
    glow.setColorAt(1, body.darker(160));
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(glow);
    p.drawEllipse(c, r, r);
}

} // namespace vesk
