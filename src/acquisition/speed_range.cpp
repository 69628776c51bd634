#include "acquisition/speed_range.h"

#include <array>
#include <limits>

namespace vesk {

namespace {

struct gauge_band {
    std::int32_t below;
    speed_gauge_range range;
};

struct speed_band {
    std::int32_t below;
    double divisor;
    const char* name;  // on the strip chart
    const char* unit;  // in the log
};

constexpr std::int32_t kAbove = std::numeric_limits<std::int32_t>::max();

constexpr std::array<gauge_band, 6> speed_range_table{{
    {120, {120, 13}},
    {300, {300, 11}},
    {700, {700, 8}},
    {1400, {1400, 9}},
    {2900, {3000, 7}},
    {kAbove, {4000, 9}},
}};

constexpr std::array<speed_band, 5> speed_band_table{{
    {120, 1, "RPM   ", "RPM"},
    {400, 5, "RPM /5", "RPM /5"},
    {1400, 10, "RPM /10", "RPM /10"},
    {2900, 20, "RPM /20", "RPM /20"},
    {kAbove, 25, "RPM /25", "RPM /25"},
}};

template <typename Table>
const auto& band_of(const Table& table, std::int32_t overspeed)
{
    for (const auto& band : table)
        if (overspeed < band.below)
            return band;
    return table.back();
}

} // namespace

speed_gauge_range gauge_range_for(std::int32_t overspeed)
{
    return band_of(speed_range_table, overspeed).range;
}

speed_range speed_range_for(std::int32_t overspeed)
{
    const speed_band& band = band_of(speed_band_table, overspeed);
    return {band.divisor, QString::fromLatin1(band.name), QString::fromLatin1(band.unit)};
}

speed_log_scale log_scale_for(std::int32_t overspeed)
{
    const speed_band& band = band_of(speed_band_table, overspeed);
    return {1 / band.divisor, QString::fromLatin1(band.unit)};
}

} // namespace vesk
