/*
 * Checks a strip chart widget by feeding it timed points from a manual clock and counting pixel
 * colours in grabbed images of it. The fixture adds one time point per clock second, writing
 * values between begin_update and end_update. It grabs the chart at a fixed size and finds the
 * plot area from the bounds of a grid colour that no trace uses. It then maps values to row bands
 * and width fractions to column bands. A parameterised suite checks that a chart restyled after it
 * was drawn matches one styled before its points arrived; other tests cover gaps, pausing, bad
 * axes, defaults, clicks and printing.
 */
#include "ui/controls/strip_chart.h"

#include "pixel_probe.h"
#include "platform/clock.h"
#include "support/named_rows.h"
#include "support/pdf_text.h"
#include "ui/controls/bbggrr.h"
#include "ui/controls/palette.h"

#include <QPrinter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <ostream>

using namespace vesk;

namespace {

constexpr QColor kRed = kAlarmRed;
constexpr QColor kFrame{0, 128, 128}; // a grid colour no trace uses, to find the plot area
// Every fixture grab uses this size, so counts such as more than 200 pixels in a band assume a
// plot more than 300 pixels wide.
const QSize kSize(632, 280);

// The chart and the fixture share clk, so advancing the clock decides where the next time point
// lands on the time axis.
struct chart_fixture : testing::Test {
    manual_clock clk{QDateTime(QDate(2026, 3, 14), QTime(10, 0, 0))};
    strip_chart chart{clk};

    void SetUp() override
    {
        // grab() finds the plot by this colour, so it must differ from both trace colours.
        chart.set_axis_grid_color(kFrame);
        // Channels are indexed in the order they are added: red is 0 and blue is 1, the indices
        // that add() passes to set_value.
        chart.add_channel("red", kRed);
        chart.add_channel("blue", kBlue);
    }

    // One point per second; nullopt leaves the channel without a value.
    void add(std::optional<double> red, std::optional<double> blue = std::nullopt)
    {
        // Advancing before add_time_point gives each point its own second, so neighbouring points
        // are 1000 ms apart unless a test moves the clock further.
        clk.advance_seconds(1);
        const auto i = chart.add_time_point();
        // The update bracket is opened and closed for every point, even when neither value is set,
        // so a point can exist with no values.
        chart.begin_update();
        if (red)
            chart.set_value(0, i, *red);
        if (blue)
            chart.set_value(1, i, *blue);
        chart.end_update();
    }

    QImage image;
    QRect plot;
    void grab()
    {
        image = probe::grab(chart, kSize);
        // Shrinking the frame bounds by one pixel on each side leaves the frame's own pixels
        // outside plot.
        plot = probe::bounds(image, kFrame).adjusted(1, 1, -1, -1);
        // A plot this wide shows that the frame colour was found; a failed ASSERT here returns
        // only from grab().
        ASSERT_GT(plot.width(), 300);
    }
    // Rows of the plot for a value on the default 0..150 axis, with a little slack.
    QRect rows_of(double v) const
    {
        // Value 0 maps to the bottom row and 150 to bottom - (height - 1), the top row; for a
        // 201-row plot, 75 gives 75 / 150 * 200 = 100 rows above the bottom.
        const int y = plot.bottom() - int(std::lround(v / 150.0 * (plot.height() - 1)));
        // Five rows, from y - 2 to y + 2, allow for rounding and stroke width.
        return QRect(plot.left(), y - 2, plot.width(), 5);
    }
    QRect columns(double from, double to) const // fractions of the plot width
    {
        // For example, on a 600-pixel plot, 0.38..0.62 gives a band starting 228 pixels in and 144
        // pixels wide.
        return QRect(plot.left() + int(from * plot.width()), plot.top(), int((to - from) * plot.width()),
                     plot.height());
    }
    // literal colours: a swapped byte order in the chart shows here
    int red_in(const QRect& r) const { return probe::count(image, r, QColor(255, 0, 0)); }
    int blue_in(const QRect& r) const { return probe::count(image, r, QColor(0, 0, 255)); }
};

} // namespace

TEST_F(chart_fixture, traces_take_their_channel_colour_at_their_value)
{
    for (int i = 0; i < 150; ++i)
        add(120, 30);
    grab();
    // More than 200 pixels in a five-row band means a line running across most of a plot that is
    // more than 300 pixels wide.
    EXPECT_GT(red_in(rows_of(120)), 200);
    EXPECT_GT(blue_in(rows_of(30)), 200);
    EXPECT_EQ(blue_in(rows_of(120)), 0); // swapped bytes would paint channel 0 blue
    EXPECT_EQ(red_in(rows_of(30)), 0);
}

TEST_F(chart_fixture, a_hidden_channel_is_not_drawn_but_keeps_its_values)
{
    // The channel is hidden before any points arrive, so nothing red may ever be drawn while
    // values are still stored.
    chart.set_channel_visible(0, false);
    for (int i = 0; i < 150; ++i)
        add(75);
    grab();
    EXPECT_EQ(red_in(plot), 0);
    // next_index() - 1 is the index of the last point that add() stored, so the value is read back
    // from the store, not from the picture.
    EXPECT_EQ(chart.points().value(0, chart.points().next_index() - 1), 75);

    // Showing the channel again draws its stored values without any new points.
    chart.set_channel_visible(0, true);
    grab();
    EXPECT_GT(red_in(rows_of(75)), 200);
}

TEST_F(chart_fixture, a_time_point_without_a_value_leaves_a_gap_in_that_trace_only)
{
    // 2-minute span, 120 points: the middle third has no red values.
    for (int i = 0; i < 120; ++i)
        add(i >= 40 && i < 80 ? std::nullopt : std::optional<double>(75), 30);
    grab();
    EXPECT_GT(red_in(columns(0.05, 0.30)), 50);
    // Points 40..79 of 120 cover about 0.33..0.67 of the width; the band 0.38..0.62 stays inside
    // that range with a margin.
    EXPECT_EQ(red_in(columns(0.38, 0.62)), 0);
    EXPECT_GT(red_in(columns(0.70, 0.95)), 50);
    // The blue channel has a value at every point, so its trace runs through the red gap.
    EXPECT_GT(blue_in(columns(0.38, 0.62)), 50);
}

TEST_F(chart_fixture, a_time_without_points_breaks_the_traces_instead_of_joining_them)
{
    // A 250 ms period gives the 1000 ms floor of the threshold test below, so one-second steps
    // join while the stop counts as a gap.
    chart.set_update_period(250);
    // 2-minute span: 40 s at 30, the channel stopped for 40 s, 40 s at 120
    for (int i = 0; i < 40; ++i)
        add(30, 75);
    // Together with the second that add() adds, the points on either side of the stop are 41 s
    // apart, far over the threshold.
    clk.advance_seconds(40);
    for (int i = 0; i < 40; ++i)
        add(120, 75);
    grab();
    // Intersecting a column band with a value's rows counts only the trace at that level.
    EXPECT_GT(red_in(columns(0.02, 0.30) & rows_of(30)), 50);
    EXPECT_GT(red_in(columns(0.70, 0.98) & rows_of(120)), 50);
    EXPECT_EQ(red_in(columns(0.36, 0.64)), 0) << "no line across the stop";
    EXPECT_EQ(blue_in(columns(0.36, 0.64)), 0);
    EXPECT_GT(blue_in(columns(0.02, 0.30) & rows_of(75)), 50) << "points one second apart still join";
}

// The frame, the scale and the legend are drawn once and kept, the time
// labels too: a chart whose look changes after it was shown must show what a
// chart with that look from the start shows.
struct look_change {
    // name identifies the case in output through PrintTo and the suite's row names; apply restyles
    // a chart in place.
    const char* name;
    std::function<void(strip_chart&)> apply;
    // With this, GoogleTest prints the case by its name instead of its bytes.
    friend void PrintTo(const look_change& c, std::ostream* os) { *os << c.name; }
};

// Both charts in a test use this one clock, so they see the same timestamps.
class strip_chart_look_change : public testing::TestWithParam<look_change> {
protected:
    manual_clock clk{QDateTime(QDate(2026, 3, 14), QTime(10, 0, 0))};

    void feed(strip_chart& c, int from, int to)
    {
        for (int i = from; i < to; ++i) {
            // Setting the time instead of advancing it gives both charts identical timestamps for
            // the same indices, even though they are fed one after the other.
            clk.set(QDateTime(QDate(2026, 3, 14), QTime(10, 0, 0)).addSecs(i));
            const auto idx = c.add_time_point();
            c.begin_update();
            // Channel 0 cycles through 20..69 so its trace has a shape; channel 1 stays flat at
            // 120.
            c.set_value(0, idx, 20 + i % 50);
            c.set_value(1, idx, 120);
            c.end_update();
        }
    }
    void prepare(strip_chart& c)
    {
        c.add_channel("red", kRed);
        c.add_channel("blue", kBlue);
        c.set_title("1: Engine1");
    }
};

TEST_P(strip_chart_look_change, shows_as_on_a_chart_drawn_with_that_look)
{
    strip_chart shown(clk);
    prepare(shown);
    feed(shown, 0, 60);
    // The first grab draws the chart once, so the parts it keeps already exist when the look
    // changes.
    probe::grab(shown, kSize);
    GetParam().apply(shown);
    strip_chart fresh(clk);
    prepare(fresh);
    // The fresh chart gets the look before any points, as a chart styled from the start would.
    GetParam().apply(fresh);
    feed(fresh, 0, 60);
    // Both charts are grabbed at the shown chart's current size, so the resize cases compare at
    // the size they set.
    const QSize size = shown.size() == kSize ? kSize : shown.size();
    EXPECT_EQ(probe::grab(shown, size), probe::grab(fresh, size)) << "at once";

    // More points check that the kept parts stay right as the traces move on.
    feed(shown, 60, 90);
    feed(fresh, 60, 90);
    EXPECT_EQ(probe::grab(shown, size), probe::grab(fresh, size)) << "with the next points";
}

// Each case changes one aspect of the look, except design_look, which changes two fields through
// one set_look call.
INSTANTIATE_TEST_SUITE_P(
    strip_chart, strip_chart_look_change,
    testing::Values(look_change{"title", [](strip_chart& c) { c.set_title("2: Engine2"); }},
                    look_change{"no_title", [](strip_chart& c) { c.set_title(""); }},
                    look_change{"channel_name", [](strip_chart& c) { c.set_channel_name(0, "a much longer name"); }},
                    look_change{"channel_hidden", [](strip_chart& c) { c.set_channel_visible(0, false); }},
                    look_change{"channel_added", [](strip_chart& c) { c.add_channel("green", kGreen); }},
                    look_change{"channels_removed", [](strip_chart& c) { c.remove_all_channels(); }},
                    look_change{"value_axis", [](strip_chart& c) { c.set_y_axis_max(-1000); }},
                    look_change{"value_axis_start", [](strip_chart& c) { c.set_y_axis_min(-50); }},
                    look_change{"value_ticks", [](strip_chart& c) { c.set_y_axis_major_ticks(4); }},
                    look_change{"time_ticks", [](strip_chart& c) { c.set_x_axis_major_ticks(3); }},
                    look_change{"time_format", [](strip_chart& c) { c.set_x_axis_date_time_format("hh:nn"); }},
                    look_change{"grid_style", [](strip_chart& c) { c.set_grid_line_style(strip_chart::dash); }},
                    look_change{"grid_colour", [](strip_chart& c) { c.set_axis_grid_color(kYellow); }},
                    look_change{"background", [](strip_chart& c) { c.set_background_color(kWhite); }},
                    look_change{"plot_background", [](strip_chart& c) { c.set_plot_background_color(kMidGrey); }},
                    look_change{"legend_colour", [](strip_chart& c) { c.set_legend_font_color(kGreen); }},
                    look_change{"value_label_colour", [](strip_chart& c) { c.set_y_axis_label_font_color(kGreen); }},
                    look_change{"time_label_colour", [](strip_chart& c) { c.set_x_axis_label_font_color(kGreen); }},
                    look_change{"title_colour", [](strip_chart& c) { c.set_title_font_color(kGreen); }},
                    look_change{"tick_colour", [](strip_chart& c) { c.set_x_axis_tick_color(kGreen); }},
                    look_change{"design_look",
                                [](strip_chart& c) {
                                    strip_chart_look look = c.look();
                                    look.y_axis_span = 60;
                                    look.background_color = 0xE0E0E0;
                                    c.set_look(look);
                                }},
                    look_change{"bold_font",
                                [](strip_chart& c) {
                                    // The font is changed through the widget's own setFont, not
                                    // through a chart setter.
                                    QFont bold = c.font();
                                    bold.setBold(true);
                                    c.setFont(bold);
                                }},
                    look_change{"size", [](strip_chart& c) { c.resize(400, 200); }},
                    look_change{"too_small_for_a_plot", [](strip_chart& c) { c.resize(60, 40); }}),
    test::row_name{});

TEST(strip_chart, the_gap_threshold_is_three_update_periods_and_at_least_a_second)
{
    // The threshold is three periods with a 1000 ms floor: 500 gives 1500, 100 gives 300 raised to
    // 1000, and 0 also gives 1000.
    const struct {
        int period_ms;
        std::int64_t gap_ms;
    } cases[] = {{100, 1000}, {250, 1000}, {500, 1500}, {1000, 3000}, {0, 1000}};
    manual_clock clk;
    strip_chart c(clk);
    // Before any period is set, the threshold is 3000, the same as a 1000 ms period gives.
    EXPECT_EQ(c.gap_threshold_ms(), 3000) << "before the display sets its period";
    for (const auto& k : cases) {
        c.set_update_period(k.period_ms);
        EXPECT_EQ(c.gap_threshold_ms(), k.gap_ms) << k.period_ms;
    }
}

TEST_F(chart_fixture, a_paused_chart_keeps_storing_and_shows_the_latest_values_when_resumed)
{
    for (int i = 0; i < 150; ++i)
        add(30);
    // While the chart is paused, points are still stored (300 in all), but the picture keeps the
    // values from before the pause.
    chart.set_paused(true);
    for (int i = 0; i < 150; ++i)
        add(120);
    EXPECT_EQ(chart.points().size(), 300);
    grab();
    EXPECT_GT(red_in(rows_of(30)), 200);
    EXPECT_EQ(red_in(rows_of(120)), 0);

    // After resuming, the newest points show; the earlier 30-valued points fall outside the shown
    // span, so none of them are drawn.
    chart.set_paused(false);
    grab();
    EXPECT_GT(red_in(rows_of(120)), 200);
    EXPECT_EQ(red_in(rows_of(30)), 0);
}

TEST_F(chart_fixture, a_span_of_zero_or_less_draws_no_trace_and_does_not_break)
{
    for (int i = 0; i < 50; ++i)
        add(75, 30);
    // A span of zero, a negative span, NaN and infinity must each grab without failing and draw no
    // red trace.
    for (double max : {0.0, -1.0, double(NAN), double(INFINITY)}) {
        chart.set_x_axis_max(max);
        grab();
        EXPECT_EQ(red_in(plot), 0) << max;
    }
    // 1/720 of a day is the two-minute span used above, so the zero value range is the only bad
    // axis left.
    chart.set_x_axis_max(1.0 / 720);
    chart.set_y_axis_max(0); // a zero value range as well
    grab();
    EXPECT_EQ(red_in(plot), 0);
}

TEST_F(chart_fixture, values_far_outside_the_axis_are_cut_at_the_plot_edge)
{
    for (int i = 0; i < 150; ++i)
        add(i % 2 ? 1e30 : -1e30, 75);
    grab();
    EXPECT_GT(red_in(plot), 1000); // vertical strokes over the whole height
    // The whole width above the plot's top row must stay free of red, so the strokes to +1e30 are
    // cut at the edge.
    const QRect above(0, 0, kSize.width(), plot.top() - 1);
    EXPECT_EQ(red_in(above), 0);
}

TEST_F(chart_fixture, the_day_span_shows_a_whole_day_of_points)
{
    chart.set_x_axis_max(1);
    // Starting a day back, 288 points at 299 + 1 s each add up to 86400 s, so the last point lands
    // at the starting time.
    clk.advance_seconds(-86400);
    for (int i = 0; i < 24 * 12; ++i) { // one point per 5 minutes
        clk.advance_seconds(299);
        // The first 144 points, half the day, are at 120 and the rest at 30, so each value fills
        // its own half of the width.
        add(i < 144 ? 120 : 30);
    }
    grab();
    EXPECT_GT(red_in(columns(0.05, 0.45) & rows_of(120)), 100);
    EXPECT_GT(red_in(columns(0.55, 0.95) & rows_of(30)), 100);
}

TEST_F(chart_fixture, a_click_is_reported)
{
    // Resizing makes the click point lie inside the widget.
    chart.resize(kSize);
    QSignalSpy clicked(&chart, &strip_chart::clicked);
    QTest::mouseClick(&chart, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(clicked.count(), 1);
}

TEST(strip_chart, display_properties_start_with_the_design_values)
{
    manual_clock clk;
    strip_chart c(clk);
    EXPECT_EQ(c.axis_grid_color(), colour_from_bbggrr(4210752u));
    EXPECT_EQ(c.legend_font_color(), colour_from_bbggrr(0u));
    EXPECT_EQ(c.x_axis_label_font_color(), colour_from_bbggrr(0u));
    EXPECT_EQ(c.y_axis_label_font_color(), colour_from_bbggrr(0u));
    EXPECT_EQ(c.title_font_color(), colour_from_bbggrr(255u));
    EXPECT_EQ(c.x_axis_tick_color(), colour_from_bbggrr(0u));
    EXPECT_EQ(c.x_axis_date_time_format(), "d/m hh:nn:ss");
    EXPECT_EQ(c.background_color(), colour_from_bbggrr(12632256u));
    EXPECT_EQ(c.plot_background_color(), colour_from_bbggrr(12632256u));
    EXPECT_EQ(c.grid_line_style(), strip_chart::dot);
    EXPECT_EQ(c.x_axis_major_ticks(), 6);
    EXPECT_EQ(c.y_axis_major_ticks(), 7);
    EXPECT_EQ(c.y_axis_min(), 0);
    EXPECT_EQ(c.y_axis_span(), 150);
    // x_axis_span follows from min and max; with min 0 it equals the max.
    c.set_x_axis_min(0);
    c.set_x_axis_max(1.0 / 96);
    EXPECT_EQ(c.x_axis_span(), 1.0 / 96);
}

TEST_F(chart_fixture, the_printout_holds_the_title_and_the_comment_lines_of_this_print_only)
{
    // The test reads the printed text back with pdftotext, so it is skipped when that tool is
    // missing.
    if (!test::have_pdftotext())
        GTEST_SKIP() << "pdftotext is not installed";
    QTemporaryDir dir;
    chart.set_title("2: Aft engine");
    for (int i = 0; i < 50; ++i)
        add(75, 30);
    // Each print sets its options and comment lines, prints and then calls end_print; the second
    // printout must not hold the first one's lines.
    auto print = [&](const QString& name, const QStringList& lines) {
        chart.set_print_landscape(true);
        chart.set_print_copies(1);
        chart.set_print_comment_font("arial", 12, true);
        for (const auto& l : lines)
            chart.add_print_comment_line(l);
        chart.set_print_margins_cm(0.5, 0.5, 2.0, 2.0);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(name));
        // print returns true when the printer's file could be written.
        EXPECT_TRUE(chart.print(printer));
        chart.end_print();
        return test::pdf_text(dir.filePath(name));
    };
    const QString first = print("first.pdf", {" ", "Sensor 2:  Aft engine", " ", "Printed by the logger"});
    EXPECT_TRUE(first.contains("2: Aft engine")) << first.toStdString();
    EXPECT_TRUE(first.contains("Sensor 2: Aft engine")) << first.toStdString(); // pdftotext folds the two blanks
    EXPECT_TRUE(first.contains("Printed by the logger")) << first.toStdString();

    const QString second = print("second.pdf", {"Second printout"});
    EXPECT_TRUE(second.contains("Second printout")) << second.toStdString();
    // Comment lines added for the first print must not carry over into the second.
    EXPECT_FALSE(second.contains("Printed by the logger")) << second.toStdString();
}

TEST_F(chart_fixture, a_printout_that_cannot_be_written_is_reported)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName("/nonexistent-folder/chart.pdf");
    // A path in a folder that does not exist cannot be written, and print must report that by
    // returning false.
    EXPECT_FALSE(chart.print(printer));
}
