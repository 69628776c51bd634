/*
 * Tests the helpers that label the bar diagram. They cover where each bar's name starts for two
 * plot widths, the span and step of the speed axis chosen from the overspeed limit, and the
 * cylinder captions produced from the engine arrangement, the firing order and the speedbar mode.
 * Also tested are the cap at 24 bars and the engine description texts, which exist only for known
 * codes.
 */
#include "diagrams/bar_labels.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vesk;

// Bars are numbered from 1 to n. The left edges spread evenly over the width, and the two widths
// shift some names by a pixel, as at 658 against 660 for six bars.
TEST(bar_labels, names_start_where_their_bar_stands_on_either_width)
{
    const struct {
        int width;
        int n;
        std::vector<int> lefts;
    } cases[] = {
        {602, 1, {443}},
        {602, 3, {292, 443, 594}}, // 292.5 and 593.5 rounded to even
        {602, 6, {228, 314, 400, 486, 572, 658}},
        {602, 8, {209, 276, 343, 410, 476, 543, 610, 677}},
        {604, 1, {444}},
        {604, 3, {293, 444, 595}},
        {604, 6, {228, 315, 401, 487, 573, 660}},
        {604, 8, {209, 276, 343, 410, 478, 545, 612, 679}},
    };
    for (const auto& c : cases) {
        std::vector<int> lefts;
        for (int i = 1; i <= c.n; ++i)
            lefts.push_back(bar_label_left(i, c.n, c.width));
        EXPECT_EQ(lefts, c.lefts) << c.width << " n " << c.n;
    }
}

// The cases mark each band's ends. Below 120, negatives included, the axis spans 267 in steps of
// 50. From 120 to 399 it spans 1330 by 100, from 400 to 1399 2000 by 250, from 1400 to 2899 6650
// by 500, and from 2900 up 8000 by 500.
TEST(bar_labels, speed_axis_steps_at_its_overspeed_limits)
{
    const struct {
        std::int32_t overspeed;
        double span, increment;
    } cases[] = {
        {-5, 267, 50},     {119, 267, 50},    {120, 1330, 100},  {399, 1330, 100},  {400, 2000, 250},
        {1399, 2000, 250}, {1400, 6650, 500}, {2899, 6650, 500}, {2900, 8000, 500}, {65535, 8000, 500},
    };
    for (const auto& c : cases) {
        const speed_axis a = speed_axis_for(c.overspeed);
        EXPECT_EQ(a.span, c.span) << c.overspeed;
        EXPECT_EQ(a.increment, c.increment) << c.overspeed;
    }
}

// With layout 2, codes 1xx and 2xx name bank A or B and cylinder xx. Mode 0 names bars in cylinder
// order with a blank ("A 1", " 1"), while modes 1 and -1 follow the firing order without one
// ("A1", "1"). In cylinder order, V bars come in A/B pairs, so three cylinders name four bars.
// Plain numbers under layout 2 behave as in-line, and bank codes under layout 3 still give bank
// names.
TEST(bar_labels, cylinder_names_follow_the_order_and_the_arrangement)
{
    const struct {
        const char* name;
        std::int32_t layout;
        std::vector<std::int32_t> firing;
        std::int16_t speedbar_mode;
        std::vector<QString> captions; // bars 0.., then what follows them
    } cases[] = {
        {"in-line, cylinder order", 4, {1, 5, 3, 6, 2, 4}, 0, {" 1", " 2", " 3", " 4", " 5", " 6", "old"}},
        {"in-line, firing order", 4, {1, 5, 3, 6, 2, 4}, 1, {"1", "5", "3", "6", "2", "4", "old"}},
        {"V bank codes, cylinder order",
         2,
         {101, 204, 102, 203, 104, 201, 103, 202},
         0,
         {"A 1", "B 1", "A 2", "B 2", "A 3", "B 3", "A 4", "B 4", "old"}},
        {"V bank codes, firing order",
         2,
         {101, 204, 102, 203, 104, 201, 103, 202},
         -1,
         {"A1", "B4", "A2", "B3", "A4", "B1", "A3", "B2", "old"}},
        // the bar after the last one is named too (it stays hidden)
        {"V bank codes, odd count", 2, {101, 202, 102}, 0, {"A 1", "B 1", "A 2", "B 2", "old"}},
        {"V plain numbers, cylinder order", 2, {1, 4, 2, 3}, 0, {" 1", " 2", " 3", " 4", "old"}},
        {"V plain numbers, firing order", 2, {1, 4, 2, 3}, 1, {"1", "4", "2", "3", "old"}},
        // 100 and 200 name no cylinder: those bars keep their earlier names
        {"V codes 100 and 200, firing order", 2, {101, 100, 200, 202}, 1, {"A1", "old", "old", "B2", "old"}},
        {"other arrangement with bank codes, cylinder order", 3, {101, 201}, 0, {"A 1", "B 1", "old"}},
    };
    for (const auto& c : cases) {
        sensor_rec r;
        r.engine_layout = c.layout;
        r.num_cyl = std::int32_t(c.firing.size());
        for (std::size_t k = 0; k < c.firing.size(); ++k)
            r.firing_order[k] = c.firing[k];
        bar_captions captions;
        // Every caption starts as "old", so a bar the call does not name is visible in the result.
        captions.fill(QStringLiteral("old"));
        name_bars(r, c.speedbar_mode, captions);
        // Only as many captions as the case lists are compared; later bars are not checked.
        EXPECT_EQ(std::vector<QString>(captions.begin(), captions.begin() + c.captions.size()), c.captions) << c.name;
    }
}

TEST(bar_labels, cylinder_count_beyond_24_names_24_bars)
{
    sensor_rec r;
    r.engine_layout = 2;
    // 65535 cylinders name only 24 bars: V pairs put A m at bar 2m-2 and B m at 2m-1, so bars 22
    // and 23 are A 12 and B 12.
    r.num_cyl = 65535;
    r.firing_order.fill(101);
    bar_captions captions;
    name_bars(r, 0, captions);
    EXPECT_EQ(captions[22], "A 12");
    EXPECT_EQ(captions[23], "B 12");
}

TEST(bar_labels, engine_texts_only_for_known_codes)
{
    // Only stroke codes 2 and 4 and layouts 2 (V) and 4 (in line) have texts; other codes give an
    // empty string.
    EXPECT_EQ(engine_stroke_text(2), "2 stroke engine");
    EXPECT_EQ(engine_stroke_text(4), "4 stroke engine");
    EXPECT_EQ(engine_stroke_text(3), "");
    EXPECT_EQ(engine_layout_text(8, 2), "8 cylinder V - type");
    EXPECT_EQ(engine_layout_text(6, 4), "6 cylinder in line");
    EXPECT_EQ(engine_layout_text(6, 3), "");
}
