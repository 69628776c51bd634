/*
 * Checks the speed gauge's maximum and major tick count from gauge_range_for, and the log scale's
 * rpm factor and unit from log_scale_for, for overspeed values at the edges of each band. The two
 * change at their own limits: at 300 the gauge already goes to 700 while the factor stays 0.2
 * until 400, and at 2900 the gauge goes to 4000 while the factor changes at the same point. A
 * value as high as 65535 stays in the top band.
 */
#include "acquisition/speed_range.h"

#include <gtest/gtest.h>

#include <string>

using namespace vesk;

namespace {

struct band_case {
    std::int32_t overspeed;
    double maximum;
    int ticks;
    double rpm_factor;
    const char* rpm_unit;
};

// Prints only the overspeed, which also names each instance.
void PrintTo(const band_case& c, std::ostream* os) { *os << "overspeed " << c.overspeed; }

const band_case kBandCases[] = {
    {0, 120, 13, 1, "RPM"},           {119, 120, 13, 1, "RPM"},          {120, 300, 11, 0.2, "RPM /5"},
    {299, 300, 11, 0.2, "RPM /5"},    {300, 700, 8, 0.2, "RPM /5"},      {399, 700, 8, 0.2, "RPM /5"},
    {400, 700, 8, 0.1, "RPM /10"},    {699, 700, 8, 0.1, "RPM /10"},     {700, 1400, 9, 0.1, "RPM /10"},
    {1399, 1400, 9, 0.1, "RPM /10"},  {1400, 3000, 7, 0.05, "RPM /20"},  {2899, 3000, 7, 0.05, "RPM /20"},
    {2900, 4000, 9, 0.04, "RPM /25"}, {65535, 4000, 9, 0.04, "RPM /25"},
};

class speed_range : public ::testing::TestWithParam<band_case> {};

TEST_P(speed_range, gauge_and_log_scale_bands_change_at_their_own_limits)
{
    const band_case& c = GetParam();
    const speed_gauge_range g = gauge_range_for(c.overspeed);
    EXPECT_EQ(g.maximum, c.maximum);
    EXPECT_EQ(g.major_ticks, c.ticks);
    const speed_log_scale s = log_scale_for(c.overspeed);
    EXPECT_EQ(s.rpm_factor, c.rpm_factor);
    EXPECT_EQ(s.rpm_unit, c.rpm_unit);
}

INSTANTIATE_TEST_SUITE_P(param, speed_range, ::testing::ValuesIn(kBandCases),
                         [](const auto& info) { return "overspeed_" + std::to_string(info.param.overspeed); });

} // namespace
