/*
 * Tests the main window's layout. design_geometry gives the design rectangles, layout_main fits
 * them to a client area given in units, and zoom_chart toggles the enlargement of one panel's
 * chart. A horizontal unit is one pixel, and a vertical pixel is 15 twips over kTwipsPerUnitY
 * units. Positions are compared within one pixel, and click sequences are replayed against the
 * expected chart states.
 */
#include "ui/logic/main_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vesk;

namespace {

constexpr double kW = window_units::kDesignWidth;
constexpr double kH = window_units::kDesignHeight;
// One pixel, in units: the numbers below are given to two decimals.
constexpr double kPixelX = 1.0;
// One pixel is 15 twips, so its vertical size in units is 15 divided by the twips per unit.
constexpr double kPixelY = 15 / window_units::kTwipsPerUnitY;

main_geometry laid_out()
{
    main_geometry g = design_geometry();
    layout_main(g, kW, kH);
    return g;
}

TEST(main_layout, design_client_area_is_1272_by_1316_units)
{
    EXPECT_DOUBLE_EQ(width_in_units(1272), kW);
    EXPECT_NEAR(height_in_units(937), kH, 1e-9);
    EXPECT_EQ(to_pixels({0, 0, kW, kH}), QRect(0, 0, 1272, 937));
}

TEST(main_layout, design_size_places_every_element_as_designed)
{
    // The expected values are in units, given to two decimals, so each one allows one pixel on its
    // own axis.
    const main_geometry g = laid_out();
    struct expected {
        const char* what;
        double actual;
        double value;
        double tolerance;
    };
    const expected cases[] = {
        {"chart width", g.panels[0].chart.width, 632, kPixelX},
        {"chart height", g.panels[3].chart.height, 392.50, kPixelY},
        {"lower row chart top", g.panels[1].chart.top, 574.02, kPixelY},
        {"lower right chart top", g.panels[3].chart.top, 574.02, kPixelY},
        {"upper B (sensor frame top)", g.panels[0].sensor_frame.top, 392.50, kPixelY},
        {"lower B (sensor frame top)", g.panels[1].sensor_frame.top, 966.51, kPixelY},
        {"right chart left", g.panels[2].chart.left, 636, kPixelX},
        {"right sensor frame left", g.panels[3].sensor_frame.left, 847, kPixelX},
        {"left sensor frame left (as designed)", g.panels[1].sensor_frame.left, 211, kPixelX},
        {"right polar plot left", g.panels[2].xy_plot.left, 719, kPixelX},
        {"right message frame left", g.panels[2].message_frame.left, 644, kPixelX},
        {"right zoom button left", g.panels[3].zoom_button.left, 640, kPixelX},
        {"zoom button top", g.panels[0].zoom_button.top, 392.50 + 133, kPixelY},
        {"polar plot top", g.panels[1].xy_plot.top, 966.51 + 10, kPixelY},
        {"message frame top", g.panels[2].message_frame.top, 392.50 + 17, kPixelY},
        {"logo frame top", g.logo.top, 1147.77, kPixelY},
        {"frame_resolution top", g.frame_resolution.top, 1147.77, kPixelY},
        {"Text_status top", g.event_lines.top, 1148.77, kPixelY},
        {"Text_status height (T)", g.event_lines.height, 126.97, kPixelY},
        {"logo frame height (F1)", g.logo.height, 136.23, kPixelY},
        {"sensor frame height (FH)", g.panels[0].sensor_frame.height, 182.02, kPixelY},
    };
    for (const expected& c : cases)
        EXPECT_NEAR(c.actual, c.value, c.tolerance) << c.what;
}

TEST(main_layout, larger_client_area_keeps_the_offsets_from_the_middle)
{
    main_geometry g = design_geometry();
    // The right column starts at half the width, 800, and keeps its design offset of 211. Chart
    // width is half the width less 4: at the design width that is 636 − 4 = 632, and here 800 − 4
    // = 796. The logo stays 32 above the bottom.
    layout_main(g, 1600, 1500);
    EXPECT_DOUBLE_EQ(g.panels[2].chart.left, 800);
    EXPECT_DOUBLE_EQ(g.panels[3].sensor_frame.left, 800 + 211);
    EXPECT_DOUBLE_EQ(g.panels[0].chart.width, 796);
    EXPECT_DOUBLE_EQ(g.logo.top, 1500 - g.logo.height - 32);
    EXPECT_DOUBLE_EQ(g.panels[1].sensor_frame.left, 211); // the left column stays put
}

// One chart as a sequence of clicks leaves it.
struct chart_state {
    int panel;
    bool visible;
    bool zoomed;
    double left;
    double width;
    double height;
};

struct zoom_case {
    const char* name;
    // -1 reruns layout_main at the design size.
    std::vector<int> clicks; // zoom button indexes; -1 runs the layout
    std::vector<chart_state> expect;
};

// Compared within 0.01, so the unrounded height is given.
constexpr double N = 392.495; // normal chart height at the design size

// An enlarged chart is 1247 wide and N + 125 tall, and hides the other chart of its row. Panels 0
// and 2 form the upper row and 1 and 3 the lower. A right-column chart moves to left 20. Reducing
// one enlarged chart of a row keeps it hidden until the other is reduced, and layout_main resets
// everything.
const zoom_case kZoomCases[] = {
    {"enlarge panel 1 covers the row and hides chart 3",
     {0},
     {{0, true, true, 0, 1247, N + 125}, {2, false, false, 636, 632, N}}},
    {"reduce brings both back", {0, 0}, {{0, true, false, 0, 632, N}, {2, true, false, 636, 632, N}}},
    {"enlarge panel 3 moves its chart to 20 and hides chart 1",
     {2},
     {{2, true, true, 20, 1247, N + 125}, {0, false, false, 0, 632, N}}},
    {"enlarge 1 then 3: chart 1 hidden though still enlarged",
     {0, 2},
     {{0, false, true, 0, 1247, N + 125}, {2, true, true, 20, 1247, N + 125}}},
    {"reducing 1 then restores its size but leaves it hidden",
     {0, 2, 0},
     {{0, false, false, 0, 632, N}, {2, true, true, 20, 1247, N + 125}}},
    {"the next reduce on 3 shows chart 1 again",
     {0, 2, 0, 2},
     {{0, true, false, 0, 632, N}, {2, true, false, 636, 632, N}}},
    {"a layout undoes every enlargement",
     {1, 2, -1},
     {{0, true, false, 0, 632, N},
      {1, true, false, 0, 632, N},
      {2, true, false, 636, 632, N},
      {3, true, false, 636, 632, N}}},
    {"lower row: enlarge panel 4 hides chart 2",
     {3},
     {{3, true, true, 20, 1247, N + 125}, {1, false, false, 0, 632, N}}},
};

TEST(main_layout, zoom_sequences)
{
    for (const zoom_case& c : kZoomCases) {
        // Every case starts from a fresh design layout.
        main_geometry g = laid_out();
        for (int click : c.clicks)
            click < 0 ? layout_main(g, kW, kH) : zoom_chart(g, click);
        for (const chart_state& e : c.expect) {
            const panel_geometry& p = g.panels[e.panel];
            const std::string where = std::string(c.name) + ", chart " + std::to_string(e.panel + 1);
            EXPECT_EQ(p.chart_visible, e.visible) << where;
            EXPECT_EQ(p.zoomed, e.zoomed) << where;
            EXPECT_NEAR(p.chart.left, e.left, 0.01) << where;
            EXPECT_NEAR(p.chart.width, e.width, 0.01) << where;
            EXPECT_NEAR(p.chart.height, e.height, 0.01) << where;
        }
    }
}

TEST(main_layout, enlarged_chart_ends_above_its_zoom_button)
{
    main_geometry g = laid_out();
    zoom_chart(g, 1);
    // The enlarged chart of panel 1 ends above its zoom button's top, so the button is not
    // covered.
    EXPECT_LT(g.panels[1].chart.bottom(), g.panels[1].zoom_button.top);
}

} // namespace
