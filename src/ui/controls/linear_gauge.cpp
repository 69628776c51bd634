/*
 * Draws an upright bar gauge. Its scale layout is computed lazily and cached in scale_ for the
 * widget's current size. Setters that change the scale's look call restyle, which marks the layout
 * stale. Setters that touch only the bar just repaint. paintEvent rebuilds the layout when it is
 * stale or the size changed. On an opaque solid background it also caches the labels and sections
 * in picture_, keyed by pixel ratio and background colour. The white track, the bar and its frame
 * are drawn fresh on every paint.
 */
#include "ui/controls/linear_gauge.h"

#include "ui/controls/gauge_scale.h"
#include "ui/controls/paint_font.h"
#include "ui/controls/palette.h"

#include <QEvent>
#include <QPainter>

#include <cmath>

namespace vesk {

linear_gauge::linear_gauge(QWidget* parent) : QWidget(parent) {}

void linear_gauge::set_value(double v)
{
    if (v == value_)
        return;
    value_ = v;
    update();
}

void linear_gauge::set_maximum(double v)
{
    if (v == maximum_)
        return;
    maximum_ = v;
    restyle();
}

void linear_gauge::set_pointer_color(const QColor& color)
{
    if (color == pointer_color_)
        return;
    pointer_color_ = color;
    update();
}

void linear_gauge::set_section_count(int n)
{
    // Counts are clamped before the comparison, so asking for 5 when the count is 2 changes
    // nothing.
    if (std::clamp(n, 0, 2) == sections_)
        return;
    sections_ = std::clamp(n, 0, 2);
    restyle();
}

void linear_gauge::set_section_color(int s, const QColor& color)
{
    // Indexes other than 0 and 1 are ignored here; section_color returns black for them.
    if (s < 0 || s > 1 || colors_[s] == color)
        return;
    colors_[s] = color;
    restyle();
}

QColor linear_gauge::section_color(int s) const { return s >= 0 && s <= 1 ? colors_[s] : kBlack; }

void linear_gauge::changeEvent(QEvent* e)
{
    // The label font takes its unset properties from the widget's font, so the cached scale is
    // redrawn.
    if (e->type() == QEvent::FontChange)
        restyle();
    QWidget::changeEvent(e);
}

void linear_gauge::restyle()
{
    scale_valid_ = false;
    update();
}

linear_gauge::layout linear_gauge::layout_for_size() const
{
    layout l;
    QFont f(kDesignFontFamily);
    // The label size follows the height and is clamped to 7..12 pixels. For example, a height of
    // 113 gives 10.
    f.setPixelSize(std::clamp(height() / 11, 7, 12));
    l.font = as_on(f, *this);
    const QFontMetrics fm(f);
    l.top_value = std::isfinite(maximum_) && maximum_ > 0 ? maximum_ : 0;
    for (double m : nice_marks(l.top_value, 5))
        l.marks.push_back({m, QString::number(m, 'g', 6)});
    for (const auto& m : l.marks)
        l.label_width = std::max(l.label_width, fm.horizontalAdvance(m.text));
    l.line_height = fm.height();
    l.half = l.line_height / 2;
    // Half a line of room above the top mark and below the bottom mark keeps their centred labels
    // inside the widget.
    l.scale_top = l.half + 1;
    l.scale_bottom = height() - l.half - 2;
    l.band_left = l.label_width + 6;
    // The track starts two pixels right of the section strip and is at least 4 pixels wide. Its
    // height covers the whole scale.
    l.track = QRect(l.band_left + kBandWidth + 2, l.scale_top, std::max(4, width() - l.band_left - kBandWidth - 4),
                    l.scale_bottom - l.scale_top + 1);
    return l;
}

double linear_gauge::layout::y_of(double v) const
{
    // The value is clamped to 0..top_value, and NaN or a zero scale gives 0. With scale_top 7 and
    // scale_bottom 100, the value 0 maps to y 101 and top_value maps to y 7.
    const double f = top_value > 0 && std::isfinite(v) ? std::clamp(v / top_value, 0.0, 1.0) : 0.0;
    return scale_bottom + 1 - f * (scale_bottom + 1 - scale_top);
}

// Labelled marks and the colour sections.
void linear_gauge::draw_scale(QPainter& p, const layout& l) const
{
    p.setFont(l.font);
    p.setPen(Qt::black);
    for (const auto& m : l.marks) {
        const int y = int(std::lround(l.y_of(m.value)));
        p.drawLine(l.band_left - 3, y, l.band_left - 1, y);
        p.drawText(QRect(0, y - l.half, l.label_width + 2, l.line_height), Qt::AlignRight | Qt::AlignVCenter, m.text);
    }

    // Section 0 runs from 0 to 100, or to the maximum if that is lower. Section 1 runs from there
    // to the maximum. With maximum 125 this gives {0, 100, 125, 125}.
    const auto bounds = section_bounds(l.top_value, kFirstSectionEnd, l.top_value);
    // With a zero scale, every section would still fill a one-pixel row, so none is drawn.
    for (int s = 0; s < sections_ && l.top_value > 0; ++s) {
        const double y0 = l.y_of(bounds[s]), y1 = l.y_of(bounds[s + 1]);
        // y0 lies below y1 on screen, and the +1 covers both boundary rows.
        p.fillRect(QRectF(l.band_left, y1, kBandWidth, y0 - y1 + 1), colors_[s]);
    }
}

// On a background of one known colour the scale comes from a picture drawn
// once; on what the parent shows through, it is drawn anew each time.
void linear_gauge::paintEvent(QPaintEvent*)
{
    const qreal dpr = devicePixelRatioF();
    const QBrush background = palette().brush(backgroundRole());
    const bool own_background =
        autoFillBackground() && background.style() == Qt::SolidPattern && background.color().alpha() == 255;
    // A restyle or resize rebuilds the layout and drops the picture, so the picture is redrawn
    // from the new layout below.
    if (!scale_valid_ || scale_.size != size()) {
        scale_ = layout_for_size();
        scale_.size = size();
        scale_valid_ = true;
        picture_ = QPixmap();
    }
    // A track too short to show a bar leaves the whole widget unpainted, scale included.
    if (scale_.track.height() < 4)
        return;
    QPainter p(this);
    if (!own_background) {
        draw_scale(p, scale_);
    } else {
        // A change of screen pixel ratio or background colour also spoils the picture, and neither
        // of them calls restyle.
        if (picture_.isNull() || picture_.devicePixelRatio() != dpr || picture_background_ != background.color()) {
            picture_ = QPixmap(size() * dpr);
            picture_.setDevicePixelRatio(dpr);
            picture_.fill(background.color());
            picture_background_ = background.color();
            QPainter pp(&picture_);
            draw_scale(pp, scale_);
        }
        p.drawPixmap(0, 0, picture_);
    }

    // bar
    const QRect& track = scale_.track;
    p.fillRect(track, Qt::white);
    const double y = scale_.y_of(value_);
    // The bar runs from the value's y down to the track's bottom. A value of 0 or less gives zero
    // height.
    p.fillRect(QRectF(track.left(), y, track.width(), scale_.scale_bottom + 1 - y), pointer_color_);
    p.setPen(kDarkGrey);
    // The rectangle is shrunk by one pixel so the one-pixel outline stays inside the track.
    p.drawRect(track.adjusted(0, 0, -1, -1));
}

} // namespace vesk
