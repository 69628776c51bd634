#include "diagrams/detail_plots.h"

#include "detail_recording_surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace vesk {
namespace {

using test::distance;
using test::recording_surface;

// Shared relative-plot style: red curves with the given legend position and caption; the tests
// expect its legend text at (113, 3).
const relative_plot kRed{detail_colour::red, {106, 5}, QStringLiteral("red plot")};

// The closed polar curve's points: the start of each of its 256 segments.
std::vector<QPointF> polar_points(const recording_surface& s, std::uint32_t colour)
{
    std::vector<QPointF> out;
    const auto lines = s.lines_of(colour);
    // The polar curve is drawn first as 256 closed segments, so each segment's start is one
    // sample's point.
    for (std::size_t k = 0; k < 256 && k < lines.size(); ++k)
        out.push_back(lines[k].from);
    return out;
}

// The open linear curve's points (after the polar curve and the legend line).
std::vector<QPointF> linear_points(const recording_surface& s, std::uint32_t colour)
{
    std::vector<QPointF> out;
    const auto lines = s.lines_of(colour);
    // Fewer than 256 polar plus 1 legend plus 255 linear lines means the curve was not drawn; the
    // empty result then makes complete() fail.
    if (lines.size() < 256 + 1 + 255)
        return out;
    // Index 257 skips the polar curve and its legend line; the last segment's end supplies the
    // 256th point of the open curve.
    for (std::size_t k = 257; k < lines.size(); ++k)
        out.push_back(lines[k].from);
    out.push_back(lines.back().to);
    return out;
}

profile filled(std::int32_t v)
{
    profile p;
    p.fill(v);
    return p;
}

// A plot drawn on a fresh surface of the design size, as its two curves.
struct drawn_plot {
    // The callback lets one helper serve both relative and percentage plots; g is taken from the
    // surface size before drawing.
    drawn_plot(std::uint32_t colour, const std::function<void(detail_surface&)>& draw)
    {
        draw(s);
        polar = polar_points(s, colour);
        linear = linear_points(s, colour);
    }
    bool complete() const { return polar.size() == 256 && linear.size() == 256; }

    recording_surface s;
    const detail_geometry g = s.geometry();
    std::vector<QPointF> polar;
    std::vector<QPointF> linear;
};

// f is the scale factor from counts of deviation to drawing units.
drawn_plot relative(const profile& v, double f)
{
    return drawn_plot(detail_colour::red, [&](detail_surface& s) { draw_relative(s, v, f, kRed); });
}

TEST(detail_relative_plot, samples_equal_to_their_mean_lie_on_the_zero_circle_and_the_mean_line)
{
    // Levels 0 and 500 both give zero deviation, showing the curves ignore the absolute level.
    for (const std::int32_t level : {0, 500}) {
        SCOPED_TRACE(level);
        const drawn_plot p = relative(filled(level), 5);
        ASSERT_TRUE(p.complete());
        const auto& [s, g, polar, linear] = p;
        EXPECT_EQ(s.lines_of(detail_colour::red).size(), 256u + 1 + 255);
        for (const QPointF pt : polar)
            EXPECT_NEAR(distance(pt, g.C()), 30, 1e-9);
        // Sample 0 sits straight above the centre, so the polar curve starts at the top.
        EXPECT_NEAR(polar[0].x(), g.C().x(), 1e-9);
        EXPECT_NEAR(polar[0].y(), g.C().y() - 30, 1e-9);
        for (const QPointF pt : linear)
            EXPECT_DOUBLE_EQ(pt.y(), g.yA() - 49);
        EXPECT_DOUBLE_EQ(linear.front().x(), g.x0());
        EXPECT_NEAR(linear.back().x(), g.xE(), 1e-9);
        EXPECT_EQ(s.printed(), std::vector<QString>{"red plot"});
        EXPECT_EQ(s.texts[0].at, QPointF(113, 3));
        EXPECT_EQ(s.texts[0].colour, detail_colour::black);
    }
}

TEST(detail_relative_plot, deviation_limits_the_polar_radius_but_not_the_line_downwards)
{
    // mean 1000; sample 0 twenty counts above, sample 128 twenty below; f = 5
    profile v = filled(1000);
    v[0] = 1020;
    v[128] = 980;
    const drawn_plot p = relative(v, 5);
    ASSERT_TRUE(p.complete());
    const auto& [s, g, polar, linear] = p;

    // d = 100: radius 30 + 48 straight up
    EXPECT_NEAR(polar[0].x(), g.C().x(), 1e-9);
    EXPECT_NEAR(polar[0].y(), g.C().y() - 78, 1e-9);
    // d = -100: radius 30 - 80 = -50 at the bottom, so 50 above C
    EXPECT_NEAR(polar[128].x(), g.C().x(), 1e-9);
    EXPECT_NEAR(polar[128].y(), g.C().y() - 50, 1e-9);
    // 100 above the mean line is above y = 10 at this size; 100 below is kept
    EXPECT_DOUBLE_EQ(linear[0].y(), 10);
    EXPECT_DOUBLE_EQ(linear[128].y(), g.yA() - 49 + 100);
}

TEST(detail_relative_plot, keeps_fractional_positions_on_the_linear_curve)
{
    // The extra and missing count cancel, so the mean stays exactly 100 and d = ±1 x 0.25 keeps
    // its fraction instead of rounding to 0.
    profile v = filled(100);
    v[10] = 101;
    v[20] = 99;
    const drawn_plot p = relative(v, 0.25);
    ASSERT_TRUE(p.complete());
    const auto& [s, g, polar, linear] = p;
    EXPECT_DOUBLE_EQ(linear[10].y(), g.yA() - 49 - 0.25);
    EXPECT_DOUBLE_EQ(linear[20].y(), g.yA() - 49 + 0.25);
    // Samples are spaced W / 255 apart, so sample 10 lies ten steps right of x0.
    EXPECT_DOUBLE_EQ(linear[10].x(), g.x0() + g.W() / 255 * 10);
}

TEST(detail_relative_plot, negative_mean_draws_nothing_not_even_the_legend)
{
    // One -1 among zeros is treated as a negative mean, and the function returns before even the
    // legend.
    profile v = filled(0);
    v[0] = -1;
    recording_surface s;
    draw_relative(s, v, 5, kRed);
    EXPECT_TRUE(s.lines.empty());
    EXPECT_TRUE(s.texts.empty());
}

TEST(detail_relative_plot, no_coordinate_from_absurd_scale_factors_is_non_finite)
{
    // Infinite, NaN and huge factors must still yield finite coordinates within kFarUnits on each
    // axis.
    const double inf = std::numeric_limits<double>::infinity();
    for (const double f : {inf, -inf, std::numeric_limits<double>::quiet_NaN(), 1e300}) {
        SCOPED_TRACE(f);
        profile v = filled(1000);
        v[3] = 5000;
        recording_surface s;
        draw_relative(s, v, f, kRed);
        for (const auto& l : s.lines) {
            for (const QPointF p : {l.from, l.to}) {
                EXPECT_TRUE(std::isfinite(p.x()) && std::isfinite(p.y()));
                EXPECT_LE(std::abs(p.x()), kFarUnits);
                EXPECT_LE(std::abs(p.y()), kFarUnits);
            }
        }
    }
}

// One percentage case: sample offset from the ADC zero, alarm code, optional dc percent, and the
// expected radius and line height; a height of -1 means the line is held at y = 10.
struct percentage_case {
    const char* name;
    std::int32_t sample_offset; // from adc_offset
    std::int32_t alarmlevel;
    bool dc_percent_valid;
    std::int32_t dc_percent;
    double radius;
    double height; // above the axis
};

void PrintTo(const percentage_case& c, std::ostream* os) { *os << c.name; }

// Alarm code 2 is worth 50 counts, so 50 counts is 100%: radius 50 and height 75, i.e. half and
// three quarters of the percent. A dc percent of 80 shrinks the 100% level to 40 counts, so 20
// counts read 50% (radius 25, height 37.5); without it 20 of 50 is 40%. 200% and the zero buffer's
// 479 / 50 = 958% both stop at radius 70.
const percentage_case kPercentages[] = {
    {"hundred_percent_on_the_alarm_marks", 50, 2, false, 0, 50, 75},
    {"two_hundred_percent_limited", 100, 2, false, 0, 70, -1},
    {"below_the_zero_counts_as_above", -50, 2, false, 0, 50, 75},
    {"dc_percent_scales_the_level", 20, 2, true, 80, 25, 37.5},
    {"dc_percent_ignored_when_not_received", 20, 2, false, 80, 20, 30},
    {"zero_buffer_is_958_percent", -479, 2, false, 0, 70, -1},
};

class detail_percentage_plot : public ::testing::TestWithParam<percentage_case> {};

TEST_P(detail_percentage_plot, radius_and_height_follow_the_alarm_level)
{
    const percentage_case& c = GetParam();
    sensor_rec r;
    r.alarmlevel = c.alarmlevel;
    r.dc_percent_valid = c.dc_percent_valid;
    r.dc_percent = c.dc_percent;
    const std::int16_t adc_offset = 479;
    const drawn_plot p(detail_colour::yellow, [&](detail_surface& s) {
        draw_percentage(s, filled(adc_offset + c.sample_offset), adc_offset, r);
    });
    ASSERT_TRUE(p.complete());
    const auto& [s, g, polar, linear] = p;
    for (const QPointF pt : polar)
        EXPECT_NEAR(distance(pt, g.C()), c.radius, 1e-9);
    // The -1 height stands for the limited case, where the line is clamped to y = 10.
    const double y = c.height < 0 ? 10 : g.yA() - c.height;
    for (const QPointF pt : linear)
        EXPECT_DOUBLE_EQ(pt.y(), y);
    EXPECT_EQ(s.printed(), std::vector<QString>{"Thermosignal in % Alarmlevel"});
    EXPECT_EQ(s.texts[0].at, QPointF(113, 7));
}

INSTANTIATE_TEST_SUITE_P(cases, detail_percentage_plot, ::testing::ValuesIn(kPercentages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(detail_percentage_plot_skipped, without_a_usable_alarm_level_nothing_is_drawn)
{
    const struct {
        const char* name;
        std::int32_t alarmlevel;
        bool dc_percent_valid;
        std::int32_t dc_percent;
    } cases[] = {
        {"code above the table", 6, false, 100},
        {"negative code", -1, false, 100},
        {"received dc percent 0", 2, true, 0},
        {"received negative dc percent", 2, true, -5},
    };
    // Codes outside the alarm table and a received dc percent of zero or below leave no usable
    // 100% level, so neither curve nor legend is drawn.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sensor_rec r;
        r.alarmlevel = c.alarmlevel;
        r.dc_percent_valid = c.dc_percent_valid;
        r.dc_percent = c.dc_percent;
        recording_surface s;
        draw_percentage(s, filled(600), 479, r);
        EXPECT_TRUE(s.lines.empty());
        EXPECT_TRUE(s.texts.empty());
    }
}

TEST(detail_reference_marks, circles_lines_and_legends)
{
    recording_surface s;
    const detail_geometry g = s.geometry();

    // The zero-deviation circle: 256 white segments at radius 30 and no legend.
    draw_refcircle(s);
    ASSERT_EQ(s.lines_of(detail_colour::white).size(), 256u);
    for (const auto& l : s.lines)
        EXPECT_NEAR(distance(l.from, g.C()), 30, 1e-9);
    EXPECT_TRUE(s.texts.empty());

    s.clear();
    // The 100% circle at radius 50, followed by a legend segment from x 106 to 111 near the bottom
    // edge.
    draw_almcircle(s);
    const auto orange = s.lines_of(detail_colour::orange);
    ASSERT_EQ(orange.size(), 257u);
    for (std::size_t k = 0; k < 256; ++k)
        EXPECT_NEAR(distance(orange[k].from, g.C()), 50, 1e-9);
    EXPECT_EQ(orange[256].from, QPointF(106, g.SH - 4));
    EXPECT_EQ(orange[256].to, QPointF(111, g.SH - 4));
    EXPECT_EQ(s.printed(), std::vector<QString>{"Thermosignal 100% Alarmlevel"});
    EXPECT_EQ(s.texts[0].at, QPointF(113, g.SH - 6));

    s.clear();
    // The mean line: white at yA - 49 across 166 units, then a legend segment and its text at the
    // top right.
    draw_refline(s);
    ASSERT_EQ(s.lines.size(), 2u);
    EXPECT_EQ(s.lines[0].colour, detail_colour::white);
    EXPECT_EQ(s.lines[0].from, QPointF(g.x0(), g.yA() - 49));
    EXPECT_EQ(s.lines[0].to, QPointF(g.x0() + 166, g.yA() - 49));
    EXPECT_EQ(s.lines[1].from, QPointF(236, 5));
    EXPECT_EQ(s.printed(), std::vector<QString>{"average value"});
    EXPECT_EQ(s.texts[0].at, QPointF(243, 3));
    EXPECT_EQ(s.texts[0].colour, detail_colour::black);

    s.clear();
    // The alarm line at yA - 75 has no legend of its own.
    draw_almline(s);
    ASSERT_EQ(s.lines.size(), 1u);
    EXPECT_EQ(s.lines[0].colour, detail_colour::orange);
    EXPECT_EQ(s.lines[0].from, QPointF(g.x0(), g.yA() - 75));
    EXPECT_EQ(s.lines[0].to, QPointF(g.x0() + 166, g.yA() - 75));
}

TEST(detail_reference_marks, mean_line_rounds_before_halving_unlike_the_curves)
{
    // SH - 45 = 101.4: the line rounds to 101 and halves to 50.5, which goes to the even 50;
    // the curves halve first, and 50.7 gives 51
    recording_surface s;
    // Puts SH - 45 on a fraction; at the design height 143.28 both orders give 49.
    s.sh = 45 + 101.4;
    const detail_geometry g = s.geometry();
    draw_refline(s);
    EXPECT_DOUBLE_EQ(s.lines[0].from.y(), g.yA() - 50);
    s.clear();
    draw_relative(s, filled(7), 1, kRed);
    EXPECT_DOUBLE_EQ(linear_points(s, detail_colour::red)[0].y(), g.yA() - 51);
}

} // namespace
} // namespace vesk
