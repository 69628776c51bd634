/*
 * Turns bar chart model values into pixel positions inside the plot rectangle that the margins
 * leave, resolves each channel's Y axis by name, and lists the tick values for each axis. An axis
 * whose min or span isn't finite, or whose span isn't positive, places nothing: its positions fall
 * kFarPixels outside the plot, its bars come back empty and its tick list is empty.
 */
#include "ui/controls/bar_chart_model.h"

#include "ui/controls/gauge_scale.h"
#include "ui/controls/paint_coords.h"

#include <algorithm>
#include <cmath>

namespace vesk {

namespace {

constexpr int kWantedTicks = 8;
constexpr int kMaxTicks = 100; // a finer increment is replaced by a chosen one

bool usable(const bar_axis& a) { return std::isfinite(a.min) && std::isfinite(a.span) && a.span > 0; }

} // namespace

int bar_chart_model::y_axis_index(const bar_channel& c) const
{
    // Names match case-insensitively and the first matching axis wins; an empty name or no match
    // gives axis 0.
    if (!c.y_axis_name.isEmpty())
        for (int a = 0; a < int(y_axes.size()); ++a)
            if (y_axes[a].name.compare(c.y_axis_name, Qt::CaseInsensitive) == 0)
                return a;
    return 0;
}

bar_chart_geometry::bar_chart_geometry(const bar_chart_model& m, QSize size) : m_(m)
{
    const QMargins& g = m.plot_margins;
    plot_ = QRectF(g.left(), g.top(), std::max(0, size.width() - g.left() - g.right()),
                   std::max(0, size.height() - g.top() - g.bottom()));
}

double bar_chart_geometry::x_px(double x) const
{
    const bar_axis& a = m_.x_axis;
    if (!usable(a))
        return plot_.left() - kFarPixels;
    // Linear mapping: min goes to the plot's left edge and min + span to its right. With min 0,
    // span 10, a left edge of 70 and a width of 500, x = 4 lands at 270.
    return clamp_pixel(plot_.left() + (x - a.min) / a.span * plot_.width(), plot_.left(), plot_.right());
}

double bar_chart_geometry::y_px(int axis, double y) const
{
    if (!m_.valid_y_axis(axis) || !usable(m_.y_axes[axis]))
        return plot_.bottom() + kFarPixels;
    const bar_axis& a = m_.y_axes[axis];
    return clamp_pixel(plot_.bottom() - (y - a.min) / a.span * plot_.height(), plot_.top(), plot_.bottom());
}

QRectF bar_chart_geometry::bar(int channel, int point) const
{
    if (!m_.valid_channel(channel))
        return {};
    const bar_channel& c = m_.channels[channel];
    if (point < 0 || point >= int(c.points.size()))
        return {};
    const bar_point& p = c.points[point];
    const int axis = m_.y_axis_index(c);
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.width) || !usable(m_.y_axes[axis]))
        return {};
    // Each channel takes an equal slice of the point's width. With three channels and width 1 at x
    // = 5, channel 1 covers 4.833 to 5.167.
    const double share = p.width / double(m_.channels.size());
    const double left = p.x - p.width / 2 + channel * share;
    const bar_axis& a = m_.y_axes[axis];
    // Zero is clamped into the axis range, so on an axis from 10 to 20 the bars grow from 10.
    const double base = std::clamp(0.0, a.min, a.min + a.span);
    return QRectF(QPointF(x_px(left), y_px(axis, p.y)), QPointF(x_px(left + share), y_px(axis, base))).normalized();
}

std::vector<double> bar_chart_geometry::ticks_of(const bar_axis& a) const
{
    if (!usable(a))
        return {};
    double step = a.increment;
    // The set increment is used only if it is positive, finite and gives at most 100 steps;
    // otherwise nice_step picks a step from the span, aiming at 8 ticks.
    if (!(std::isfinite(step) && step > 0 && a.span / step <= kMaxTicks))
        step = nice_step(a.span, kWantedTicks);
    std::vector<double> values;
    // The small slack keeps the top tick despite rounding, as when ten steps of 0.1 add up to
    // slightly more than 1.0.
    const double end = a.min + a.span * (1 + 1e-9);
    for (int k = 0; k <= kMaxTicks && a.min + k * step <= end; ++k) {
        const double v = a.min + k * step;
        // Values within a billionth of a step of zero become exactly 0, so a label shows 0 rather
        // than a tiny rounding residue.
        values.push_back(std::abs(v) < step * 1e-9 ? 0.0 : v);
    }
    return values;
}

std::vector<double> bar_chart_geometry::ticks(int axis) const
{
    return m_.valid_y_axis(axis) ? ticks_of(m_.y_axes[axis]) : std::vector<double>{};
}

std::vector<double> bar_chart_geometry::x_ticks() const { return ticks_of(m_.x_axis); }

} // namespace vesk
