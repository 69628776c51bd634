/*
 * Keeps a readout's value and its shown text in step: set_value formats the value with a fixed
 * number of decimals and repaints only when that text changes, and paintEvent draws the stored
 * text, shrinking the font until it fits.
 */
#include "ui/controls/analog_display.h"

#include <QPainter>

#include <cmath>
#include <utility>

namespace vesk {

// decimals_ and value_ are declared before text_, so text_of can already use both here and text()
// matches the initial zero.
analog_display::analog_display(int decimals, QWidget* parent)
    : QWidget(parent), decimals_(std::clamp(decimals, 0, 6)), text_(text_of(value_))
{
}

// The shown text decides: a value that rounds to the same text repaints nothing.
void analog_display::set_value(double v)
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

void analog_display::set_color(const QColor& color)
{
    if (color == color_)
        return;
    color_ = color;
    update();
}

QString analog_display::text_of(double v) const
{
    if (!std::isfinite(v))
        return QStringLiteral("---");
    QString t = QString::number(v, 'f', decimals_);
    // A negative value that rounds to zero, such as -0.04 with one decimal giving "-0.0", has only
    // '-', '0' and '.' characters, so its sign is dropped.
    if (t.startsWith(QLatin1Char('-')) && t.count(QLatin1Char('0')) + t.count(QLatin1Char('.')) == t.size() - 1)
        t.remove(0, 1); // no "-0.0"
    return t;
}

void analog_display::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    p.setPen(QColor(96, 96, 96));
    p.drawRect(rect().adjusted(0, 0, -1, -1));

    const QString& t = text_;
    QFont f(QStringLiteral("Liberation Mono"));
    f.setBold(true);
    // Starts at 78% of the height and never goes below 6 px; at 6 px the loop stops even if the
    // text is still too wide.
    int px = std::max(6, int(height() * 0.78));
    f.setPixelSize(px);
    // shrink until the text fits the width
    while (px > 6 && QFontMetrics(f).horizontalAdvance(t) > width() - 6)
        f.setPixelSize(--px);
    p.setFont(f);
    p.setPen(color_);
    p.drawText(rect().adjusted(3, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter, t);
}

} // namespace vesk
