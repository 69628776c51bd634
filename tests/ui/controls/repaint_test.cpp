// A control repaints when what it shows changes, and only then: the live
// display sets every value on every tick, most of them unchanged.
#include "paint_counter.h"
#include "platform/clock.h"
#include "support/named_rows.h"
#include "ui/controls/analog_display.h"
#include "ui/controls/angular_gauge.h"
#include "ui/controls/led_round.h"
#include "ui/controls/linear_gauge.h"
#include "ui/controls/palette.h"
#include "ui/controls/polar_plot.h"
#include "ui/controls/seven_segment.h"
#include "ui/controls/strip_chart.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <type_traits>

using namespace vesk;

namespace {

// A setting applied twice: the first time it changes what the control shows,
// the second time (round 1) it shows the same.
struct setting {
    const char* name;
    std::function<QWidget*(QWidget* parent)> make;
    // Called with round 0 and then 1; rows taking only the control ignore it and repeat the same
    // setting.
    std::function<void(QWidget&, int round)> apply;
    friend void PrintTo(const setting& s, std::ostream* os) { *os << s.name; }
};

// Controls needing a digit count, decimals or a colour get fixed ones; any other W must be
// constructible from just a parent.
template <class W>
QWidget* make(QWidget* parent)
{
    if constexpr (std::is_same_v<W, seven_segment>)
        return new seven_segment(4, parent);
    else if constexpr (std::is_same_v<W, analog_display>)
        return new analog_display(1, parent);
    else if constexpr (std::is_same_v<W, led_round>)
        return new led_round(kGreen, parent);
    else
        return new W(parent);
}

template <class W>
setting row(const char* name, std::function<void(W&, int round)> apply)
{
    // The static_cast relies on the widget having come from make<W> of the same row.
    return {name, make<W>, [apply](QWidget& w, int round) { apply(static_cast<W&>(w), round); }};
}

template <class W>
setting row(const char* name, std::function<void(W&)> apply)
{
    // The round is dropped, so round 1 repeats round 0 exactly.
    return row<W>(name, [apply](W& w, int) { apply(w); });
}

// Every chart row builds its strip_chart on this one clock.
const manual_clock chart_clock;

setting chart_row(const char* name, std::function<void(strip_chart&)> apply)
{
    return {name,
            [](QWidget* parent) {
                auto* c = new strip_chart(chart_clock, parent);
                // One channel, so the channel settings at index 0 have something to act on.
                c->add_channel("red", kAlarmRed);
                return c;
            },
            [apply](QWidget& w, int) { apply(static_cast<strip_chart&>(w)); }};
}

setting polar_row(const char* name, std::function<void(polar_plot&)> apply)
{
    return {name,
            [](QWidget* parent) {
                auto* p = new polar_plot(parent);
                p->add_channel();
                // Two points give channel 0 a visible trace, so colour, visibility and axis
                // changes alter the picture.
                p->add_point(0, -20, -20);
                p->add_point(0, 20, 30);
                return p;
            },
            [apply](QWidget& w, int) { apply(static_cast<polar_plot&>(w)); }};
}

class repaint : public testing::TestWithParam<setting> {};

TEST_P(repaint, follows_a_change_and_not_the_same_setting_again)
{
    // A plain window to host the control; its width leaves room beside the control for the marker.
    QWidget window;
    window.resize(300, 200);
    // The control is a child of the window, which owns and deletes it.
    QWidget* control = GetParam().make(&window);
    control->setGeometry(0, 0, 200, 150);
    // Every widget of a window that waits for a repaint gets it in the same
    // pass: once the marker has repainted, so has the control, if it was due.
    QWidget marker(&window);
    marker.setGeometry(250, 0, 20, 20);
    // The marker sits outside the control's 200×150 area, so its paints are counted apart from the
    // control's.
    probe::paint_counter paints(*control), marks(marker);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto settled = [&] {
        const int m = marks.count;
        marker.update();
        // update() only schedules a paint; waiting for the marker's count to rise lets the
        // window's pending repaints run, failing after 5 seconds.
        return QTest::qWaitFor([&] { return marks.count > m; }, 5000);
    };
    // Drains the paints from showing the window, so the counts below start from a control with
    // nothing due.
    ASSERT_TRUE(settled());

    const int before = paints.count;
    // Round 0 differs from the control's starting state, so at least one paint must follow.
    GetParam().apply(*control, 0);
    ASSERT_TRUE(settled());
    EXPECT_GT(paints.count, before) << "the change shows";

    const int changed = paints.count;
    // Round 1 either repeats the setting or sets a value shown the same, so any paint now would be
    // a needless one.
    GetParam().apply(*control, 1);
    ASSERT_TRUE(settled());
    EXPECT_EQ(paints.count, changed) << "the same again repaints";
}

// In the _shown_alike rows round 0 and round 1 differ in value but not in text: 42.2 and 41.8 both
// show 42 on four digits, and 12.34 and 12.26 both show 12.3 with one decimal. The QLabel row runs
// a stock Qt widget through the same check.
INSTANTIATE_TEST_SUITE_P(
    controls, repaint,
    testing::Values(
        row<angular_gauge>("speed_gauge_value", [](angular_gauge& g) { g.set_value(700); }),
        row<angular_gauge>("speed_gauge_maximum", [](angular_gauge& g) { g.set_maximum(3000); }),
        row<angular_gauge>("speed_gauge_ticks", [](angular_gauge& g) { g.set_major_tick_count(4); }),
        row<angular_gauge>("speed_gauge_sections", [](angular_gauge& g) { g.set_section_count(1); }),
        row<angular_gauge>("speed_gauge_section_colour",
                           [](angular_gauge& g) { g.set_section_color(1, QColor(255, 0, 255)); }),
        row<angular_gauge>("speed_gauge_section_end", [](angular_gauge& g) { g.set_section_end(0, 900); }),
        row<linear_gauge>("thermo_bar_value", [](linear_gauge& g) { g.set_value(80); }),
        row<linear_gauge>("thermo_bar_maximum", [](linear_gauge& g) { g.set_maximum(250); }),
        row<linear_gauge>("thermo_bar_pointer_colour", [](linear_gauge& g) { g.set_pointer_color(kGreen); }),
        row<linear_gauge>("thermo_bar_sections", [](linear_gauge& g) { g.set_section_count(1); }),
        row<linear_gauge>("thermo_bar_section_colour", [](linear_gauge& g) { g.set_section_color(0, kGreen); }),
        row<seven_segment>("digits_value", [](seven_segment& d) { d.set_value(42); }),
        row<seven_segment>("digits_value_shown_alike", [](seven_segment& d, int r) { d.set_value(r ? 41.8 : 42.2); }),
        row<seven_segment>("digits_colour", [](seven_segment& d) { d.set_color(QColor(255, 128, 0)); }),
        row<analog_display>("readout_value", [](analog_display& d) { d.set_value(12.5); }),
        row<analog_display>("readout_value_shown_alike",
                            [](analog_display& d, int r) { d.set_value(r ? 12.26 : 12.34); }),
        row<analog_display>("readout_colour", [](analog_display& d) { d.set_color(kDarkDigits); }),
        row<led_round>("led", [](led_round& l) { l.set_on(true); }),
        row<QLabel>("caption", [](QLabel& l) { l.setText(" 57% of"); }),
        polar_row("polar_axes",
                  [](polar_plot& p) {
                      // Round 1 repeats both limits, so neither call may repaint.
                      p.set_x_axis(-40, 80);
                      p.set_y_axis(-40, 80);
                  }),
        polar_row("polar_frame_colour", [](polar_plot& p) { p.set_frame_color(kBlue); }),
        polar_row("polar_channel_colour", [](polar_plot& p) { p.set_channel_color(0, kAlarmRed); }),
        polar_row("polar_channel_hidden", [](polar_plot& p) { p.set_channel_visible(0, false); }),
        chart_row("chart_title", [](strip_chart& c) { c.set_title("1: Engine1"); }),
        chart_row("chart_channel_name", [](strip_chart& c) { c.set_channel_name(0, "RPM /5"); }),
        chart_row("chart_channel_hidden", [](strip_chart& c) { c.set_channel_visible(0, false); }),
        chart_row("chart_time_span",
                  [](strip_chart& c) {
                      // min and max are set one after the other; repeating the pair in round 1
                      // must cause no paint.
                      c.set_x_axis_min(0);
                      c.set_x_axis_max(1.0 / 144);
                  }),
        chart_row("chart_value_axis",
                  [](strip_chart& c) {
                      // Three value-axis settings change together; repeated, all three must be
                      // skipped.
                      c.set_y_axis_min(-10);
                      c.set_y_axis_max(300);
                      c.set_y_axis_major_ticks(4);
                  }),
        chart_row("chart_time_ticks", [](strip_chart& c) { c.set_x_axis_major_ticks(3); }),
        chart_row("chart_time_format", [](strip_chart& c) { c.set_x_axis_date_time_format("hh:nn"); }),
        chart_row("chart_grid_style", [](strip_chart& c) { c.set_grid_line_style(strip_chart::solid); }),
        chart_row("chart_colour", [](strip_chart& c) { c.set_plot_background_color(kWhite); }),
        chart_row("chart_update_period", [](strip_chart& c) { c.set_update_period(500); }),
        chart_row("chart_paused", [](strip_chart& c) { c.set_paused(true); })),
    test::row_name{});

} // namespace
