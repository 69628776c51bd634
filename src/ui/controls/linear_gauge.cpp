#include "ui/controls/linear_gauge.h"

#include "ui/controls/gauge_scale.h"
#include "ui/controls/vb_color.h"

#include <QPainter>

#include <cmath>

namespace vesk {

LinearGauge::LinearGauge(QWidget* parent) : QWidget(parent) {}

void LinearGauge::set_value(double v)
{
    if (v == value_)
        return;
    value_ = v;
    update();
}

void LinearGauge::set_maximum(double v)
{
    maximum_ = v;
    update();
}

void LinearGauge::set_pointer_color(std::uint32_t color)
{
    pointer_color_ = color;
    update();
}

void LinearGauge::set_section_count(int n)
{
    sections_ = std::clamp(n, 0, 2);
    update();
}

void LinearGauge::set_section_color(int s, std::uint32_t color)
{
    if (s < 0 || s > 1)
        return;
    colors_[s] = color;
    update();
}

std::uint32_t LinearGauge::section_color(int s) const { return s >= 0 && s <= 1 ? colors_[s] : 0; }

void LinearGauge::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(std::clamp(height() / 11, 7, 12));
    p.setFont(f);
    const QFontMetrics fm(f);

    const double top_value = std::isfinite(maximum_) && maximum_ > 0 ? maximum_ : 0;
    const auto marks = nice_marks(top_value, 5);
    int label_width = 0;
    for (double m : marks)
        label_width = std::max(label_width, fm.horizontalAdvance(QString::number(m, 'g', 6)));

    const int half = fm.height() / 2;
    const int scale_top = half + 1, scale_bottom = height() - half - 2;
    const int band_left = label_width + 6, band_width = 5;
    const QRect track(band_left + band_width + 2, scale_top, std::max(4, width() - band_left - band_width - 4),
                      scale_bottom - scale_top + 1);
    if (track.height() < 4)
        return;
    auto y_of = [&](double v) {
        const double f = top_value > 0 && std::isfinite(v) ? std::clamp(v / top_value, 0.0, 1.0) : 0.0;
        return scale_bottom + 1 - f * (scale_bottom + 1 - scale_top);
    };

    // scale
    p.setPen(Qt::black);
    for (double m : marks) {
        const int y = int(std::lround(y_of(m)));
        p.drawLine(band_left - 3, y, band_left - 1, y);
        p.drawText(QRect(0, y - half, label_width + 2, fm.height()), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(m, 'g', 6));
    }

    // sections
    const auto bounds = section_bounds(top_value, kFirstSectionEnd, top_value);
    for (int s = 0; s < sections_ && top_value > 0; ++s) {
        const double y0 = y_of(bounds[s]), y1 = y_of(bounds[s + 1]);
        p.fillRect(QRectF(band_left, y1, band_width, y0 - y1 + 1), vb_color(colors_[s]));
    }

    // bar
    p.fillRect(track, Qt::white);
    const double y = y_of(value_);
    p.fillRect(QRectF(track.left(), y, track.width(), scale_bottom + 1 - y), vb_color(pointer_color_));
    p.setPen(QColor(64, 64, 64));
    p.drawRect(track.adjusted(0, 0, -1, -1));
}

} // namespace vesk
