#include "acquisition/speed_range.h"

#include <array>
#include <limits>

namespace vesk {

namespace {

struct gauge_band {
    std::int32_t below;
    speed_gauge_range range;
};

struct log_band {
    std::int32_t below;
    double rpm_factor;
    const char* rpm_unit;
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

constexpr std::array<log_band, 5> log_scale_table{{
    {120, 1, "RPM"},
    {400, 0.2, "RPM /5"},
    {1400, 0.1, "RPM /10"},
    {2900, 0.05, "RPM /20"},
    {kAbove, 0.04, "RPM /25"},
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

speed_log_scale log_scale_for(std::int32_t overspeed)
{
    const log_band& band = band_of(log_scale_table, overspeed);
    return {band.rpm_factor, QString::fromLatin1(band.rpm_unit)};
}

} // namespace vesk
