/*
 * Checks the digit controls two ways: the text they would show, read through text(), and the
 * pixels they paint, read from offscreen grabs. seven_segment rounds to a whole number
 * right-aligned in its digits and fills every digit with dashes when the value does not fit or is
 * NaN; analog_display rounds to its decimals; led_round lights in its colour only when on.
 */
#include "ui/controls/analog_display.h"
#include "ui/controls/led_round.h"
#include "ui/controls/seven_segment.h"

#include "pixel_probe.h"
#include "ui/controls/palette.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vesk;

TEST(seven_segment, shows_whole_numbers_right_aligned_and_dashes_when_they_do_not_fit)
{
    // Halves round to even (2.5 gives 2, 3.5 gives 4); -1000 needs five places with its sign, so
    // it shows dashes in four.
    const struct {
        int digits;
        double value;
        const char* text;
    } cases[] = {
        {4, 873, " 873"}, {4, 0, "   0"},      {4, -12, " -12"},   {4, 2.5, "   2"},
        {4, 3.5, "   4"}, {4, 9999.4, "9999"}, {4, 12345, "----"}, {4, -1000, "----"},
        {4, NAN, "----"}, {4, 1e300, "----"},  {1, 5, "5"},        {1, 10, "-"},
    };
    for (const auto& c : cases) {
        seven_segment s(c.digits);
        s.set_value(c.value);
        EXPECT_EQ(s.text(), c.text) << c.value;
    }
}

TEST(analog_display, shows_the_value_with_its_decimals)
{
    // -0.04 rounds to 0.0 and loses its sign; 99.6 with no decimals carries over to 100.
    const struct {
        int decimals;
        double value;
        const char* text;
    } cases[] = {
        {1, 45.26, "45.3"}, {2, 12.3, "12.30"}, {0, 99.6, "100"},
        {1, -0.04, "0.0"},  {1, -3.24, "-3.2"}, {1, NAN, "---"},
    };
    for (const auto& c : cases) {
        analog_display d(c.decimals);
        d.set_value(c.value);
        EXPECT_EQ(d.text(), c.text) << c.value;
    }
}

TEST(digit_displays, draw_in_the_colour_they_are_given)
{
    for (const QColor& colour : {kAlarmRed, QColor(255, 0, 255), QColor(255, 128, 0)}) {
        seven_segment s(4);
        s.set_value(888);
        s.set_color(colour);
        EXPECT_GT(probe::count(probe::grab(s, {76, 28}), colour, 10), 30) << colour.name().toStdString();
        analog_display d(1);
        d.set_value(88.8);
        d.set_color(colour);
        EXPECT_GT(probe::count(probe::grab(d, {79, 30}), colour, 10), 30) << colour.name().toStdString();
    }
}

TEST(led_round, is_bright_in_its_colour_when_on_and_dim_when_off)
{
    led_round led(kAlarmRed);
    const QPoint centre(12, 12);
    // (12, 12) is the centre of the 25×25 grab, sampled before and after switching the LED on.
    const QRgb off = probe::grab(led, {25, 25}).pixel(centre);
    led.set_on(true);
    const QRgb on = probe::grab(led, {25, 25}).pixel(centre);
    EXPECT_GT(qRed(on), 200);
    EXPECT_LT(qRed(off), 120);
    EXPECT_LT(qGreen(on), qRed(on) / 2);
}
