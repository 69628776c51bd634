#include "diagrams/detail_plots.h"

#include "diagrams/cylinder_eval.h"
#include "diagrams/detail_geometry.h"

#include <algorithm>

namespace vesk {

namespace {

constexpr double kZeroRadius = 30;    // white circle: deviation 0
constexpr double kDeviationMin = -80; // polar radius -50 ..
constexpr double kDeviationMax = 48;  // .. 78
constexpr double kAlarmRadius = 50;   // orange circle: 100 %
// 70 is 140 % of the alarm radius 50, so percentages beyond ±140 stay on the limit in the polar
// plot.
constexpr double kPercentRadiusLimit = 70;
constexpr double kAlarmLineHeight = 75; // orange line: 100 % above the axis
constexpr double kTopLimit = 10;        // linear curves stop at this y
constexpr double kLegendLine = 5;
constexpr QPointF kLegendTextOffset{7, -2};

void legend(detail_surface& s, std::uint32_t colour, QPointF at, const QString& text)
{
    s.set_color(colour);
    draw_segment(s, at, at + QPointF(kLegendLine, 0));
    s.set_text_pos(at + kLegendTextOffset);
    s.set_color(detail_colour::black);
    s.print(text);
}

// A smaller y is higher on screen. A curve rising above y = 10 runs flat there instead of into the
// legends at y 5 and 9.
double below_top_limit(double y) { return y < kTopLimit ? kTopLimit : y; }

// The mean line's distance above the axis as the relative plots place it.
double relative_zero(const detail_geometry& g) { return round_half_even((g.SH - 45) / 2); }

void reference_line(detail_surface& s, const detail_geometry& g, double y)
{
    // The line starts at x0 and runs for W rounded half to even, which brings it close to xE.
    draw_segment(s, {g.x0(), y}, {g.x0() + round_half_even(g.W()), y});
}

} // namespace

void draw_relative(detail_surface& s, const profile& v, double f, const relative_plot& plot)
{
    double sum = 0;
    for (const std::int32_t x : v)
        sum += x;
    // The mean of all 256 samples. A negative mean draws nothing, not even the legend.
    const double m = sum / kProfileSamples;
    if (m < 0)
        return;

    const detail_geometry g(s);
    detail_curve polar;
    detail_curve linear;
    // Example with SH 100: yA is 85 and relative_zero rounds 27.5 to 28, so the zero line lies at
    // y 57.
    const double zero_y = g.yA() - relative_zero(g);
    for (int i = 0; i < kProfileSamples; ++i) {
        // Example: mean 1000, sample 1010, f 2 give d = 20, so the polar radius is 50 and the
        // linear point lies 20 units above the zero line.
        const double d = (v[i] - m) * f;
        polar[i] = g.polar_sample(kZeroRadius + std::clamp(d, kDeviationMin, kDeviationMax), i);
        linear[i] = {g.linear_x(i), below_top_limit(zero_y - d)};
    }
    s.set_color(plot.colour);
    draw_closed(s, polar);
    legend(s, plot.colour, plot.legend, plot.text);
    // legend leaves the colour black, so the plot colour is set again before the linear curve.
    s.set_color(plot.colour);
    draw_open(s, linear);
}

void draw_percentage(detail_surface& s, const profile& v, std::int16_t adc_offset, const sensor_rec& r)
{
    // An empty result from alarm_divisor draws nothing at all.
    const auto L = alarm_divisor(r);
    if (!L)
        return;

    const detail_geometry g(s);
    detail_curve polar;
    detail_curve linear;
    for (int i = 0; i < kProfileSamples; ++i) {
        const double pct = alarm_percent(v[i], adc_offset, *L);
        // Example: 100 % gives radius 50 on the orange circle; 200 % gives 100, which is clamped
        // to 70.
        const double radius = std::clamp(pct * kAlarmRadius / 100, -kPercentRadiusLimit, kPercentRadiusLimit);
        polar[i] = g.polar_sample(radius, i);
        // 100 % lands 75 units above the axis, on the orange alarm line.
        linear[i] = {g.linear_x(i), below_top_limit(g.yA() - pct * kAlarmLineHeight / 100)};
    }
    s.set_color(detail_colour::yellow);
    draw_closed(s, polar);
    legend(s, detail_colour::yellow, {106, 9}, QStringLiteral("Thermosignal in % Alarmlevel"));
    s.set_color(detail_colour::yellow);
    draw_open(s, linear);
}

void draw_refcircle(detail_surface& s)
{
    const detail_geometry g(s);
    s.set_color(detail_colour::white);
    draw_closed(s, g.circle(kZeroRadius));
}

void draw_refline(detail_surface& s)
{
    const detail_geometry g(s);
    // rounded before halving, unlike the curves' zero: both agree at the design size
    const double c2 = round_half_even(round_half_even(g.SH - 45) / 2);
    s.set_color(detail_colour::white);
    reference_line(s, g, g.yA() - c2);
    legend(s, detail_colour::white, {236, 5}, QStringLiteral("average value"));
}

void draw_almcircle(detail_surface& s)
{
    const detail_geometry g(s);
    s.set_color(detail_colour::orange);
    draw_closed(s, g.circle(kAlarmRadius));
    // The legend sits 4 units above the bottom edge, below the axis at SH − 15.
    legend(s, detail_colour::orange, {106, g.SH - 4}, QStringLiteral("Thermosignal 100% Alarmlevel"));
}

void draw_almline(detail_surface& s)
{
    const detail_geometry g(s);
    s.set_color(detail_colour::orange);
    reference_line(s, g, g.yA() - kAlarmLineHeight);
}

} // namespace vesk
