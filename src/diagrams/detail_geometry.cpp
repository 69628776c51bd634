/*
 * Turns polar and sample positions into points around the centre C of a detail surface, with
 * angles clockwise from straight up.
 */
#include "diagrams/detail_geometry.h"

#include <cmath>

namespace vesk {

QPointF detail_geometry::polar(double r, double t_degrees) const
{
    // t = 0 maps to 90 degrees, so y falls and the point lies straight above C; t = 90 lies to its
    // right.
    const double a = (90 - t_degrees) * kPi / 180;
    return {C().x() + r * std::cos(a), C().y() - r * std::sin(a)};
}

detail_curve detail_geometry::circle(double r) const
{
    detail_curve points;
    for (int k = 0; k < kCurvePoints; ++k) {
        const double a = -k * kSampleStep;
        points[k] = {C().x() + r * std::cos(a), C().y() + r * std::sin(a)};
    }
    return points;
}

QPointF detail_geometry::polar_sample(double r, int i) const
{
    const double a = kPi / 2 - i * kSampleStep;
    return {C().x() + r * std::cos(a), C().y() - r * std::sin(a)};
}

double detail_geometry::linear_x(int i) const { return x0() + W() / (kCurvePoints - 1) * i; }

} // namespace vesk
