/*
 * Checks the conversion between a 0xBBGGRR integer and a colour both ways, red being the lowest
 * byte.
 */
#include "ui/controls/bbggrr.h"

#include <gtest/gtest.h>

using namespace vesk;

TEST(bbggrr, red_is_the_low_byte_both_ways)
{
    const struct {
        std::uint32_t bbggrr;
        QColor rgb;
    } cases[] = {
        {0x0000FF, QColor(255, 0, 0)},   {0xFF0000, QColor(0, 0, 255)},    {0x00FF00, QColor(0, 255, 0)},
        {0x0080FF, QColor(255, 128, 0)}, {0x3778FF, QColor(255, 120, 55)}, {0xC0C0C0, QColor(192, 192, 192)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(colour_from_bbggrr(c.bbggrr), c.rgb) << std::hex << c.bbggrr;
        EXPECT_EQ(bbggrr_from_colour(c.rgb), c.bbggrr) << std::hex << c.bbggrr;
    }
}

// With bit 31 set, 0xFF still has to give pure red, so only the low three bytes may count.
TEST(bbggrr, the_top_byte_plays_no_part) { EXPECT_EQ(colour_from_bbggrr(0x80000000u | 0x0000FF), QColor(255, 0, 0)); }
