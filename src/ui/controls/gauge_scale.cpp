/*
 * Computes a gauge's scale: section boundaries clamped into 0..maximum, and round tick steps with
 * their mark values.
 */
#include "ui/controls/gauge_scale.h"

#include <algorithm>
#include <cmath>

namespace vesk {

std::array<double, 4> section_bounds(double maximum, double end0, double end1)
{
    // A maximum that is not finite or not positive gives all four boundaries as 0.
    const double top = std::isfinite(maximum) && maximum > 0 ? maximum : 0;
    auto within = [&](double v, double low) { return std::isfinite(v) ? std::clamp(v, low, top) : low; };
    const double b1 = within(end0, 0);
    const double b2 = within(end1, b1);
    return {0, b1, b2, top};
}

double nice_step(double range, int wanted)
{
    if (!(std::isfinite(range) && range > 0) || wanted < 1)
        return 0;
    const double raw = range / wanted;
    // The result is the smallest of 1, 2, 2.5 or 5 times the power of ten at or below
    // range/wanted. For range 125 with 5 wanted, raw is 25 and power is 10, so the step is 25.
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double f : {1.0, 2.0, 2.5, 5.0})
        if (f * power >= raw)
            return f * power;
    return power * 10;
}

std::vector<double> nice_marks(double maximum, int wanted)
{
    const double step = nice_step(maximum, wanted);
    if (step == 0)
        return {0};
    std::vector<double> marks;
    // The tolerance keeps the last mark when k * step lands a rounding error above the maximum.
    for (int k = 0; k * step <= maximum * (1 + 1e-9); ++k)
        marks.push_back(k * step);
    return marks;
}

} // namespace vesk
