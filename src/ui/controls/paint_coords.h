#pragma once

#include <algorithm>

namespace vesk {

// Device coordinates far outside the widget are pulled in to this distance: the
// rasterizer works in fixed point and would overflow on values such as 1e30, and a
// clip removes everything outside anyway.
constexpr double kFarPixels = 1e5;

inline double clamp_pixel(double v, double low, double high)
{
    if (!(v == v))
        return low - kFarPixels;
    return std::clamp(v, low - kFarPixels, high + kFarPixels);
}

} // namespace vesk
