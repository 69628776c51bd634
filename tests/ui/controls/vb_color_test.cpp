/*
 * Checks that vb_color reads red from the low byte, green from the next and blue from the third,
 * and ignores the top byte.
 */
#include "ui/controls/vb_color.h"

#include <gtest/gtest.h>

using vesk::vb_color;

TEST(vb_color, red_is_the_low_byte)
{
    const struct {
        std::uint32_t bbggrr;
        QColor rgb;
    } cases[] = {
        {0x0000FF, QColor(255, 0, 0)},
        {0xFF0000, QColor(0, 0, 255)},
        {0x00FF00, QColor(0, 255, 0)},
        {0x0080FF, QColor(255, 128, 0)},
        {0x3778FF, QColor(255, 120, 55)},
        {0xC0C0C0, QColor(192, 192, 192)},
        {0x80000000u | 0x0000FF, QColor(255, 0, 0)}, // the top byte plays no part
    };
    for (const auto& c : cases)
        EXPECT_EQ(vb_color(c.bbggrr), c.rgb) << std::hex << c.bbggrr;
}
