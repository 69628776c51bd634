/*
 * Maps an overspeed limit to display scales through two constant tables. gauge_band_table picks
 * the gauge maximum and major tick count by its own thresholds. speed_scale_table is indexed by
 * speed_band and gives the divisor, the chart name and the log unit.
 */
#include "acquisition/speed_range.h"

#include "core/speed_bands.h"

#include <array>
#include <limits>

namespace vesk {

namespace {

struct gauge_band {
    std::int32_t below;
    speed_gauge_range range;
};

struct speed_scale {
    double divisor;
    const char* name; // on the strip chart
    const char* unit; // in the log
};

constexpr std::int32_t kAbove = std::numeric_limits<std::int32_t>::max();

// Rows are checked in order and the first whose below exceeds overspeed wins: 2899 gives (3000,
// 7), and 2900 falls through to the kAbove row (4000, 9).
constexpr std::array<gauge_band, 6> gauge_band_table{{
    {120, {120, 13}},
    {300, {300, 11}},
    {700, {700, 8}},
    {1400, {1400, 9}},
    {2900, {3000, 7}},
    {kAbove, {4000, 9}},
}};

// One per speed band.
constexpr std::array<speed_scale, kSpeedBandCount> speed_scale_table{{
    {1, "RPM   ", "RPM"},
    {5, "RPM /5", "RPM /5"},
    {10, "RPM /10", "RPM /10"},
    {20, "RPM /20", "RPM /20"},
    {25, "RPM /25", "RPM /25"},
}};

const gauge_band& gauge_band_of(std::int32_t overspeed)
{
    for (const auto& band : gauge_band_table)
        if (overspeed < band.below)
            return band;
    // Reached only for overspeed equal to the int32 maximum, which is not below any row's limit.
    return gauge_band_table.back();
}

} // namespace

speed_gauge_range gauge_range_for(std::int32_t overspeed) { return gauge_band_of(overspeed).range; }

speed_range speed_range_for(std::int32_t overspeed)
{
    const speed_scale& scale = speed_scale_table[speed_band(overspeed)];
    return {scale.divisor, QString::fromLatin1(scale.name), QString::fromLatin1(scale.unit)};
}

speed_log_scale log_scale_for(std::int32_t overspeed)
{
    const speed_scale& scale = speed_scale_table[speed_band(overspeed)];
    return {1 / scale.divisor, QString::fromLatin1(scale.unit)};
}

} // namespace vesk
