/*
 * Sends every line of the detailed display through draw_segment. It drops a segment with a NaN end
 * and clamps the rest to ±kFarUnits. draw_open and draw_closed chain the 256 points of a curve
 * through it, so curves built from any data reach the surface only as finite, bounded lines.
 */
#include "diagrams/detail_surface.h"

#include <algorithm>
#include <cmath>

namespace vesk {

namespace {

bool has_nan(QPointF p) { return std::isnan(p.x()) || std::isnan(p.y()); }

QPointF pulled_in(QPointF p)
{
    return {std::clamp(p.x(), -kFarUnits, kFarUnits), std::clamp(p.y(), -kFarUnits, kFarUnits)};
}

} // namespace

void draw_segment(detail_surface& s, QPointF from, QPointF to)
{
    if (has_nan(from) || has_nan(to))
        return;
    s.line(pulled_in(from), pulled_in(to));
}

void draw_closed(detail_surface& s, const detail_curve& points)
{
    draw_open(s, points);
    draw_segment(s, points.back(), points.front());
}

void draw_open(detail_surface& s, const detail_curve& points)
{
    for (std::size_t k = 1; k < points.size(); ++k)
        draw_segment(s, points[k - 1], points[k]);
}

} // namespace vesk
