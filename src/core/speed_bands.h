#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vesk {

// The overspeed limits (rpm) at which the speed changes its scale: the strip
// chart's divisor, the log's speed unit and the bar diagram's speed axis step
// together. Band 0 lies below the first limit, the last band at or above the
// last limit. (The speed gauge has bands of its own.)
constexpr std::array<std::int32_t, 4> kSpeedBandLimits{120, 400, 1400, 2900};
constexpr std::size_t kSpeedBandCount = kSpeedBandLimits.size() + 1;

// The band of an overspeed limit, 0..kSpeedBandCount - 1.
constexpr std::size_t speed_band(std::int32_t overspeed)
{
    std::size_t band = 0;
    while (band < kSpeedBandLimits.size() && overspeed >= kSpeedBandLimits[band])
        ++band;
    return band;
}

} // namespace vesk
