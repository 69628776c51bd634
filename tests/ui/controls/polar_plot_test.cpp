#include "ui/controls/polar_plot.h"

#include "pixel_probe.h"
#include "ui/controls/vb_color.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using namespace vesk;

namespace {

constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kFrame = 0x808000;
const QSize kSize(126, 121);

struct polar_fixture : testing::Test {
    PolarPlot plot;
    void SetUp() override
    {
        plot.add_channel();
        plot.set_channel_color(0, kRed);
        plot.set_frame_color(kFrame);
        plot.set_x_axis(-65, 130);
        plot.set_y_axis(-65, 130);
    }
    void ray(double degrees, double from, double to)
    {
        const double a = degrees * M_PI / 180;
        for (double r = from; r <= to; r += 1)
            plot.add_point(0, r * std::cos(a), r * std::sin(a));
    }
    QImage image;
    QRect frame; // the frame's outer edge
    QPoint centre;
    void grab()
    {
        image = probe::grab(plot, kSize);
        frame = probe::bounds(image, vb_color(kFrame));
        centre = frame.center();
    }
    int red_in(const QRect& r) const { return probe::count(image, r, QColor(255, 0, 0), 60); }
};

} // namespace

TEST_F(polar_fixture, y_runs_upwards_so_ninety_degrees_points_straight_up)
{
    ray(90, 5, 55);
    grab();
    EXPECT_GT(red_in(QRect(centre.x() - 2, frame.top(), 5, centre.y() - frame.top() - 4)), 20);
    EXPECT_EQ(red_in(QRect(frame.left(), centre.y() + 4, frame.width(), frame.bottom() - centre.y() - 4)), 0);
    EXPECT_EQ(red_in(QRect(frame.left(), frame.top(), centre.x() - frame.left() - 4, frame.height())), 0);
}

TEST_F(polar_fixture, points_beyond_the_axes_are_cut_at_the_plot_area)
{
    plot.add_point(0, 0, 0);
    plot.add_point(0, 1000, 0);
    plot.add_point(0, 1e300, -1e300);
    grab();
    EXPECT_GT(red_in(QRect(centre.x(), centre.y() - 2, frame.right() - centre.x(), 5)), 20);
    // nothing on the frame (2 pixels wide) or outside it
    EXPECT_EQ(red_in(QRect(frame.right() - 1, 0, kSize.width(), kSize.height())), 0);
    EXPECT_EQ(red_in(QRect(0, frame.bottom() - 1, kSize.width(), kSize.height())), 0);
}

TEST_F(polar_fixture, a_cleared_or_hidden_channel_shows_nothing)
{
    const struct {
        bool clear, hide;
        int points_left;
    } cases[] = {
        {true, false, 0},
        {false, true, 51},
    };
    for (const auto& c : cases) {
        plot.clear_channel(0);
        plot.set_channel_visible(0, true);
        ray(0, 5, 55);
        if (c.clear)
            plot.clear_channel(0);
        if (c.hide)
            plot.set_channel_visible(0, false);
        grab();
        EXPECT_EQ(red_in(image.rect()), 0) << c.clear << c.hide;
        EXPECT_EQ(plot.point_count(0), c.points_left);
    }
}

TEST_F(polar_fixture, a_click_is_reported)
{
    plot.resize(kSize);
    QSignalSpy clicked(&plot, &PolarPlot::clicked);
    QTest::mouseClick(&plot, Qt::LeftButton, {}, QPoint(60, 60));
    EXPECT_EQ(clicked.count(), 1);
}
