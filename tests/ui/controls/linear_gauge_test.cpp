#include "ui/controls/linear_gauge.h"

#include "pixel_probe.h"
#include "ui/controls/vb_color.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vesk;

namespace {

const QSize kSize(57, 113);
constexpr std::uint32_t kPointer = 0x0000C6;

int bar_height(double value)
{
    LinearGauge g;
    g.set_maximum(125);
    g.set_pointer_color(kPointer);
    g.set_value(value);
    return probe::bounds(probe::grab(g, kSize), vb_color(kPointer)).height();
}

} // namespace

TEST(linear_gauge, the_bar_grows_with_the_value_and_stops_at_the_ends)
{
    const int full = bar_height(125);
    ASSERT_GT(full, 60);
    const struct {
        double value, share;
    } cases[] = {
        {0, 0}, {25, 0.2}, {62.5, 0.5}, {100, 0.8}, {500, 1}, {-10, 0}, {NAN, 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(bar_height(c.value), c.share * full, 1.5) << c.value;
}

TEST(linear_gauge, the_second_section_lies_above_the_hundred_mark)
{
    LinearGauge g;
    g.set_maximum(125);
    g.set_section_count(2);
    g.set_section_color(0, 0x00FF00);
    g.set_section_color(1, 0x0000FF);
    const QImage img = probe::grab(g, kSize);
    const QRect low = probe::bounds(img, Qt::green), high = probe::bounds(img, Qt::red);
    ASSERT_FALSE(low.isNull());
    ASSERT_FALSE(high.isNull());
    EXPECT_LE(high.bottom(), low.top());
    EXPECT_NEAR(double(high.height()) / (high.height() + low.height()), 25.0 / 125, 0.03);
}
