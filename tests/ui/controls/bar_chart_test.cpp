#include "ui/controls/bar_chart.h"

#include "pixel_probe.h"
#include "ui/controls/palette.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace vesk;

namespace {

// Two channels of bars, the second against a named axis from -60 to +20,
// on a plot area of 600 x 400 pixels from (100, 50).
struct two_channel_chart {
    bar_chart_model m;
    two_channel_chart()
    {
        m.plot_margins = QMargins(100, 50, 100, 50);
        m.x_axis = {QString(), QString(), 0, 4};
        m.y_axes[0] = {QString(), QStringLiteral("RPM"), 0, 2000, 250};
        m.y_axes.push_back({QStringLiteral("diffspeed"), QString(), -60, 80});
        m.channels.push_back({QStringLiteral("absolute"), kBlue, QString(), {}});
        m.channels.push_back({QStringLiteral("difference"), kPurple, QStringLiteral("DiffSpeed"), {}});
    }
    bar_chart_geometry geometry() const { return bar_chart_geometry(m, QSize(800, 500)); }
};

} // namespace

TEST(bar_chart_geometry, x_range_spans_the_plot_area)
{
    two_channel_chart c;
    const auto g = c.geometry();
    EXPECT_EQ(g.plot(), QRectF(100, 50, 600, 400));
    EXPECT_DOUBLE_EQ(g.x_px(0), 100);
    EXPECT_DOUBLE_EQ(g.x_px(1), 250);
    EXPECT_DOUBLE_EQ(g.x_px(4), 700);
}

TEST(bar_chart_geometry, bars_of_one_x_share_its_width_and_stand_on_their_axis_zero)
{
    two_channel_chart c;
    c.m.channels[0].points = {{1, 1000, 0.5}, {3, 5000, 0.5}};
    c.m.channels[1].points = {{1, 10, 0.5}, {3, -30, 0.5}};
    const auto g = c.geometry();
    // channel 0 on the left half of 0.5 units (75 px) around x = 1 (250 px), from 0 (450) up
    EXPECT_EQ(g.bar(0, 0), QRectF(QPointF(212.5, 250), QPointF(250, 450)));
    // the difference axis runs from -60 to 20: its zero at 450 - 300 = 150, 10 per 50 px
    EXPECT_EQ(g.bar(1, 0), QRectF(QPointF(250, 100), QPointF(287.5, 150)));
    EXPECT_EQ(g.bar(1, 1), QRectF(QPointF(550, 150), QPointF(587.5, 300)));
    // beyond the axis: pulled in far outside, cut off at the plot area when painted
    EXPECT_LT(g.bar(0, 1).top(), 50);
    EXPECT_EQ(g.bar(0, 1).bottom(), 450);
}

TEST(bar_chart_geometry, values_without_a_place_give_no_bar)
{
    two_channel_chart c;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    c.m.channels[0].points = {{nan, 5, 0.5}, {1, std::numeric_limits<double>::infinity(), 0.5}, {1, 5, nan}};
    const auto g = c.geometry();
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(g.bar(0, k).isEmpty()) << k;
    EXPECT_TRUE(g.bar(0, 3).isEmpty());
    EXPECT_TRUE(g.bar(5, 0).isEmpty());
    c.m.y_axes[0].span = 0;
    c.m.channels[0].points = {{1, 5, 0.5}};
    EXPECT_TRUE(c.geometry().bar(0, 0).isEmpty());
}

TEST(bar_chart_geometry, ticks_follow_the_increment_or_a_step_chosen_from_the_span)
{
    two_channel_chart c;
    EXPECT_EQ(c.geometry().ticks(0), (std::vector<double>{0, 250, 500, 750, 1000, 1250, 1500, 1750, 2000}));
    EXPECT_EQ(c.geometry().ticks(1), (std::vector<double>{-60, -50, -40, -30, -20, -10, 0, 10, 20}));
    c.m.y_axes[0].increment = 1e-9; // thousands of millions of ticks: one chosen instead
    EXPECT_EQ(c.geometry().ticks(0).size(), 9u);
    c.m.y_axes[0].span = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(c.geometry().ticks(0).empty());
}

TEST(bar_chart, a_bar_paints_in_its_channel_colour_where_the_geometry_puts_it)
{
    bar_chart chart;
    chart.set_plot_margins(QMargins(100, 50, 100, 50));
    chart.add_channel();
    chart.set_channel_color(0, kBlue);
    chart.set_x_axis(0, 4);
    chart.set_y_axis(0, 0, 2000);
    chart.add_point(0, 2, 1000);
    chart.set_bar_width(0, 0, 0.5);
    chart.resize(800, 500);
    const QRectF bar = chart.geometry_now().bar(0, 0);
    const QImage img = probe::grab(chart, QSize(800, 500));
    // the legend's swatch is blue too: look at the plot area only
    const QRect in_plot = probe::bounds(img.copy(0, 50, 800, 400), QColor(0, 0, 255)).translated(0, 50);
    EXPECT_NEAR(in_plot.left(), bar.left(), 1);
    EXPECT_NEAR(in_plot.right() + 1, bar.right(), 1);
    EXPECT_NEAR(in_plot.top(), bar.top(), 1);
    EXPECT_NEAR(in_plot.bottom() + 1, bar.bottom(), 1);

    chart.clear_data();
    const QImage cleared = probe::grab(chart, QSize(800, 500));
    EXPECT_EQ(probe::count(cleared, QRect(100, 50, 600, 400), QColor(0, 0, 255), 8), 0);
}
