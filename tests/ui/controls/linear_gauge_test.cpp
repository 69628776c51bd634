/*
 * Tests linear_gauge from offscreen grabs. The height of the pointer-coloured bar must follow the
 * value as a share of the maximum, clamped at both ends, and two sections must split the scale at
 * the hundred mark. A gauge with its own background, changed after being painted, must match a
 * see-through gauge drawn anew in the changed state over a host of the same colour, once for each
 * change in the parameter rows.
 */
#include "ui/controls/linear_gauge.h"

#include "pixel_probe.h"
#include "support/named_rows.h"
#include "ui/controls/palette.h"
#include "ui/controls/palette_colour.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>

using namespace vesk;

namespace {

const QSize kSize(57, 113);
constexpr QColor kPointer = kPointerRed;

// Height of the box around pointer-coloured pixels in a fresh gauge with maximum 125, so a value
// of 62.5 should give half of bar_height(125).
int bar_height(double value)
{
    linear_gauge g;
    g.set_maximum(125);
    g.set_pointer_color(kPointer);
    g.set_value(value);
    return probe::bounds(probe::grab(g, kSize), kPointer).height();
}

} // namespace

TEST(linear_gauge, the_bar_grows_with_the_value_and_stops_at_the_ends)
{
    const int full = bar_height(125);
    ASSERT_GT(full, 60);
    // -10 and NaN draw no bar and 500 a full one; the 1.5-pixel tolerance means something only
    // because the full bar is over 60 pixels.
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
    linear_gauge g;
    g.set_maximum(125);
    g.set_section_count(2);
    g.set_section_color(0, kGreen);
    g.set_section_color(1, kAlarmRed);
    const QImage img = probe::grab(g, kSize);
    const QRect low = probe::bounds(img, Qt::green), high = probe::bounds(img, Qt::red);
    ASSERT_FALSE(low.isNull());
    ASSERT_FALSE(high.isNull());
    // Image y grows downwards, so the red section ending at or above the green one's top puts it
    // higher on the scale.
    EXPECT_LE(high.bottom(), low.top());
    // The upper section covers 100 to 125 of 125, so red should be 25/125 = 0.2 of the coloured
    // height.
    EXPECT_NEAR(double(high.height()) / (high.height() + low.height()), 25.0 / 125, 0.03);
}

// On its own background colour the gauge draws its scale once and keeps it: a
// gauge changed after it was shown must show what a see-through gauge, drawn
// anew in that state on that colour, shows.
struct gauge_change {
    const char* name;
    std::function<void(linear_gauge&)> apply;
    friend void PrintTo(const gauge_change& c, std::ostream* os) { *os << c.name; }
};

class linear_gauge_change : public testing::TestWithParam<gauge_change> {
protected:
    static void prepare(linear_gauge& g)
    {
        g.set_maximum(125);
        g.set_value(60);
    }
};

TEST_P(linear_gauge_change, shows_as_a_gauge_drawn_anew_on_its_background)
{
    linear_gauge shown;
    prepare(shown);
    fill_background(&shown, Qt::white);
    // This first grab paints the gauge, so the change below lands on one already drawn.
    probe::grab(shown, kSize);
    GetParam().apply(shown);
    const QSize size = shown.size() == kSize ? kSize : shown.size();
    const QImage kept = probe::grab(shown, size);

    QWidget host;
    fill_background(&host, shown.palette().color(QPalette::Window));
    linear_gauge drawn(&host);
    prepare(drawn);
    GetParam().apply(drawn);
    // Drawn over the host's fill instead of filling its own background.
    drawn.setAutoFillBackground(false);
    drawn.resize(size);
    EXPECT_EQ(kept, probe::grab(host, size));
}

INSTANTIATE_TEST_SUITE_P(
    linear_gauge, linear_gauge_change,
    testing::Values(gauge_change{"as_shown", [](linear_gauge&) {}},
                    gauge_change{"value", [](linear_gauge& g) { g.set_value(110); }},
                    gauge_change{"pointer_colour", [](linear_gauge& g) { g.set_pointer_color(kGreen); }},
                    gauge_change{"maximum", [](linear_gauge& g) { g.set_maximum(250); }},
                    gauge_change{"one_section", [](linear_gauge& g) { g.set_section_count(1); }},
                    gauge_change{"section_colour", [](linear_gauge& g) { g.set_section_color(1, kGreen); }},
                    gauge_change{"size", [](linear_gauge& g) { g.resize(80, 200); }},
                    gauge_change{"bold_font",
                                 [](linear_gauge& g) {
                                     QFont bold = g.font();
                                     bold.setBold(true);
                                     g.setFont(bold);
                                 }},
                    gauge_change{"background", [](linear_gauge& g) { fill_background(&g, Qt::lightGray); }}),
    test::row_name{});
