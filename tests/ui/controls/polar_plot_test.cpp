/*
 * Tests polar_plot from offscreen grabs. The fixture gives one red channel and a frame colour, and
 * after each grab finds the frame by that colour and takes its middle as the plot's origin, so
 * drawn points can be checked in regions around it. Other tests check that clearing or hiding a
 * channel removes its trace, that a click emits clicked, that every new curve gets a paint, and
 * that a plot changed after being drawn matches one built in that state.
 */
#include "ui/controls/polar_plot.h"

#include "paint_counter.h"
#include "pixel_probe.h"
#include "support/named_rows.h"
#include "ui/controls/palette.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>

using namespace vesk;

namespace {

constexpr QColor kRed = kAlarmRed;
constexpr QColor kFrame{0, 128, 128};
const QSize kSize(126, 121);

struct polar_fixture : testing::Test {
    polar_plot plot;
    void SetUp() override
    {
        plot.add_channel();
        plot.set_channel_color(0, kRed);
        plot.set_frame_color(kFrame);
        plot.set_x_axis(-65, 130);
        plot.set_y_axis(-65, 130);
    }
    // Adds one point per unit of radius along the angle; ray(0, 5, 55) adds 51 points, the count
    // the hidden case expects to remain.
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
        frame = probe::bounds(image, kFrame);
        centre = frame.center();
    }
    // Counts pixels within 60 per channel of pure red inside r, clipped to the image.
    int red_in(const QRect& r) const { return probe::count(image, r, QColor(255, 0, 0), 60); }
};

} // namespace

TEST_F(polar_fixture, y_runs_upwards_so_ninety_degrees_points_straight_up)
{
    ray(90, 5, 55);
    grab();
    // A 5-pixel column from the frame top down to 4 pixels above the centre must hold the ray,
    // while below the centre and left of it there must be none.
    EXPECT_GT(red_in(QRect(centre.x() - 2, frame.top(), 5, centre.y() - frame.top() - 4)), 20);
    EXPECT_EQ(red_in(QRect(frame.left(), centre.y() + 4, frame.width(), frame.bottom() - centre.y() - 4)), 0);
    EXPECT_EQ(red_in(QRect(frame.left(), frame.top(), centre.x() - frame.left() - 4, frame.height())), 0);
}

TEST_F(polar_fixture, points_beyond_the_axes_are_cut_at_the_plot_area)
{
    plot.add_point(0, 0, 0);
    plot.add_point(0, 1000, 0);
    // The points at 1000 and at ±1e300 lie far outside the axes; the trace towards them must show
    // right of the centre yet stop inside the frame.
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
    QSignalSpy clicked(&plot, &polar_plot::clicked);
    // The plot is only resized, never shown; one clicked is expected from the press and release at
    // (60, 60) inside it.
    QTest::mouseClick(&plot, Qt::LeftButton, {}, QPoint(60, 60));
    EXPECT_EQ(clicked.count(), 1);
}

namespace {

// Replaces the channel's points with 256 new ones around the origin, the y radius raised by k % 7
// (0 to 6), so each call redraws the whole channel.
void curve(polar_plot& plot, int channel, double radius)
{
    plot.clear_channel(channel);
    for (int k = 0; k < 256; ++k) {
        const double a = k * 0.024639215686274512;
        plot.add_point(channel, radius * std::cos(a), (radius + k % 7) * std::sin(a));
    }
}

} // namespace

// A curve comes point by point and asks for one repaint: it shows once the
// event loop runs, the next one too, and one drawn while hidden shows with
// the plot.
TEST(polar_plot, every_new_curve_shows_on_the_shown_plot)
{
    polar_plot plot;
    plot.add_channel();
    plot.resize(kSize);
    // Installed before show so paints from the first exposure are counted too.
    probe::paint_counter paints(plot);
    plot.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plot));
    for (double radius : {20.0, 30.0, 40.0}) {
        const int before = paints.count;
        curve(plot, 0, radius);
        // qWaitFor runs the event loop until a paint newer than before arrives, failing after 5
        // seconds.
        EXPECT_TRUE(QTest::qWaitFor([&] { return paints.count > before; }, 5000)) << radius;
    }
    plot.hide();
    // The curve changes while the plot is hidden; showing it again must paint it.
    curve(plot, 0, 50);
    int before = paints.count;
    plot.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return paints.count > before; }, 5000)) << "shown again";
    before = paints.count;
    curve(plot, 0, 25);
    EXPECT_TRUE(QTest::qWaitFor([&] { return paints.count > before; }, 5000)) << "after the show";
}

// The curves are laid out in pixels once and kept: a plot changed after it
// was shown must show what a plot drawn in that state from the start shows.
struct plot_change {
    const char* name;
    std::function<void(polar_plot&)> apply;
    friend void PrintTo(const plot_change& c, std::ostream* os) { *os << c.name; }
};

class polar_plot_change : public testing::TestWithParam<plot_change> {
protected:
    static void prepare(polar_plot& plot)
    {
        for (const QColor& colour : {kWhite, kRed, kBlue}) {
            plot.set_channel_color(plot.add_channel(), colour);
            // channel_count() already includes the channel just added, so the curves get radii 30,
            // 40 and 50, in white, red and blue.
            curve(plot, plot.channel_count() - 1, 20 + 10 * plot.channel_count());
        }
        plot.set_frame_color(kFrame);
    }
};

TEST_P(polar_plot_change, shows_as_on_a_plot_drawn_in_that_state)
{
    polar_plot shown;
    prepare(shown);
    // This grab lays the curves out in pixels, so the change must refresh that kept layout for the
    // final grabs to match.
    probe::grab(shown, kSize);
    GetParam().apply(shown);
    const QSize size = shown.size() == kSize ? kSize : shown.size();
    polar_plot fresh;
    prepare(fresh);
    // fresh has not been painted before the change, so it shows the state drawn from the start.
    GetParam().apply(fresh);
    EXPECT_EQ(probe::grab(shown, size), probe::grab(fresh, size));
}

INSTANTIATE_TEST_SUITE_P(polar_plot, polar_plot_change,
                         testing::Values(plot_change{"new_curve", [](polar_plot& p) { curve(p, 1, 45); }},
                                         plot_change{"point_added", [](polar_plot& p) { p.add_point(2, -60, -60); }},
                                         plot_change{"cleared", [](polar_plot& p) { p.clear_channel(1); }},
                                         plot_change{"hidden", [](polar_plot& p) { p.set_channel_visible(2, false); }},
                                         plot_change{"colour", [](polar_plot& p) { p.set_channel_color(1, kGreen); }},
                                         plot_change{"x_axis", [](polar_plot& p) { p.set_x_axis(-30, 60); }},
                                         plot_change{"y_axis", [](polar_plot& p) { p.set_y_axis(-100, 150); }},
                                         plot_change{"frame_colour", [](polar_plot& p) { p.set_frame_color(kGreen); }},
                                         plot_change{"size", [](polar_plot& p) { p.resize(200, 180); }},
                                         plot_change{"channels_removed",
                                                     [](polar_plot& p) { p.remove_all_channels(); }}),
                         test::row_name{});
