/*
 * Tests the bar diagram windows for cylinder speed and for thermosignal through a
 * bar_diagram_windows object. That object is built on a model, a window_state and a recording
 * message box. Tests fill sensor records and a diagnostic profile, open a window for a sensor
 * index and refresh it. They then read the cylinder table in the model, the chart model, the label
 * widgets and a grabbed image. The parameterised tests run once per quantity; helpers pick the
 * matching slot, open call, refresh call and profile field. Other tests check chart setup, label
 * texts, the cylinder cap, selection numbers and open flags.
 */
#include "ui/diagrams/bar_buttons.h"
#include "ui/diagrams/bar_diagram_windows.h"
#include "ui/diagrams/bar_window.h"
#include "ui/logic/window_state.h"

#include "support/recording_boxes.h"
#include "ui/controls/bar_chart.h"
#include "ui/controls/bbggrr.h"
#include "ui/controls/pixel_probe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace vesk;

namespace {

// Three cylinders in line, four-stroke, firing every 240 degrees: the bars read
// the samples around 0, 85 and 170. 0.4 us ticks; 100 ADC counts are 100 %.
void three_in_line(sensor_rec& r)
{
    // Valid parameters let the window open; the button test clears this to get the refusal message
    // instead.
    r.params_valid = true;
    r.eva_ver = QStringLiteral("V2.10");
    r.engine_typ = 4;
    r.engine_layout = 4;
    r.num_cyl = 3;
    r.firing_order = {1, 2, 3};
    r.firing_angle = {0, 240, 240};
    r.overspeed = 900;
    r.alarmlevel = 3;
}

// The samples read 1000 ticks or 100 %, except the windows of the three bars.
profile around_bars(std::int32_t base, std::array<std::int32_t, 3> windows)
{
    profile x;
    x.fill(base);
    const int centres[] = {0, 85, 170};
    // The modulo wraps the window around sample 0 to the end of the profile, so i = -2 writes
    // index kProfileSamples - 2.
    for (int k = 0; k < 3; ++k)
        for (int i = centres[k] - 2; i <= centres[k] + 2; ++i)
            x[(i + kProfileSamples) % kProfileSamples] = windows[k];
    return x;
}

struct bar_fixture : testing::Test {
    model m;
    window_state windows;
    test::recording_boxes box;
    std::unique_ptr<bar_diagram_windows> bars;

    void SetUp() override
    {
        // With two sensors, index 2 is out of range, which the button test uses.
        m.max_sensors = 2;
        m.cylinder_speed_range = 2;
        m.adc_offset = 479;
        three_in_line(m.sensors[0]);
        three_in_line(m.sensors[1]);
        m.sensor_setup[0].location = m.sensor_setup[1].location = QStringLiteral("Aft engine");
        // The chained line sets both locations, then sensor 1 gets its own, so window titles tell
        // the two sensors apart.
        m.sensor_setup[1].location = QStringLiteral("Fore engine");
        bars = std::make_unique<bar_diagram_windows>(m, m, windows, box);
    }
    // The windows are released at the end of each test while the model, window_state and message
    // box still exist.
    void TearDown() override { bars.reset(); }

    // Runs pending deferred deletions, so a closed window is really gone before slot().loaded() is
    // checked.
    static void flush_deletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // Collects the x positions of visible labels in index order, to compare with expected pixel
    // columns.
    std::vector<int> visible_label_lefts(bar_window& w) const
    {
        std::vector<int> lefts;
        for (int i = 0; i < kMaxCylinders; ++i)
            if (w.bar_label(i)->isVisible())
                lefts.push_back(w.bar_label(i)->x());
        return lefts;
    }
};

QRect bounds_in(const QImage& img, const QRect& area, const QColor& c)
{
    // The colour is searched only inside area, then the rectangle is moved back into window
    // coordinates.
    return probe::bounds(img.copy(area), c, 8).translated(area.topLeft());
}

struct window_case {
    std::string name;
    bool speed;
    profile samples;
    // values and diffs are the cylinder table entries expected in the model after a refresh.
    std::array<std::int32_t, 3> values;
    std::array<double, 3> diffs;
    double axis_span; // of the value axis
    int width;        // pixels of the X range
    QColor value_color;
    // These are the expected x positions of the visible cylinder labels.
    std::vector<int> label_lefts;
};

void PrintTo(const window_case& c, std::ostream* os) { *os << c.name; }

class bar_windows : public bar_fixture, public testing::WithParamInterface<window_case> {
protected:
    // Picks the speed or the thermosignal window slot, the call to open it and the profile it
    // reads, by the case.
    bar_window_slot& slot() { return GetParam().speed ? bars->speed_bar_window() : bars->thermo_bar_window(); }
    void click(int index)
    {
        if (GetParam().speed)
            bars->open_speed_bar_window(index);
        else
            bars->open_thermo_bar_window(index);
    }
    // Writes the case's samples into the profile that the chosen window reads, then refreshes that
    // window.
    void refresh()
    {
        if (GetParam().speed) {
            m.diag_speed_profile = GetParam().samples;
            bars->refresh_speed_bar_window();
        } else {
            m.diag_thermo_profile = GetParam().samples;
            bars->refresh_thermo_bar_window();
        }
    }
};

} // namespace

// Plot area of both windows: from y 48 to 421 (373 pixels), from x 142 over
// the window's width; X from 0 to n + 1 = 4; bars 0.5 wide, the value bar on
// the left half, the difference bar (axis -60..20, zero at 141.25) on the right.
TEST_P(bar_windows, bars_stand_at_their_cylinder_with_the_height_of_their_value)
{
    const window_case& c = GetParam();
    click(0);
    refresh();
    bar_window& w = *slot().loaded();
    ASSERT_TRUE(w.isVisible());
    // Row 0 of diagram_cylinders holds what the refresh computed for the window that is shown.
    const cylinder_table& r = m.diagram_cylinders[0];
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(c.speed ? r.cylinder_speed[k] : r.cylinder_thermo[k], c.values[k]) << k;
        EXPECT_DOUBLE_EQ(c.speed ? r.cylinder_speed_diff[k] : r.cylinder_thermo_diff[k], c.diffs[k]) << k;
    }

    const QImage img = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // One X step: for example, 602 pixels over a span of 4 gives 150.5 pixels per cylinder.
    const double unit = c.width / 4.0;
    const QColor purple(192, 0, 192);
    for (int k = 0; k < 3; ++k) {
        // For cylinder 0 of the speed case, 142 + 150.5 = 292.5.
        const double x = 142 + (k + 1) * unit; // the bar pair's centre
        // The value bar is searched in the left half of the pair, from x - unit/2 to x, and must
        // fill its right half.
        const QRect value_bar = bounds_in(img, QRect(int(x - unit / 2), 48, int(unit / 2), 373), c.value_color);
        EXPECT_NEAR(value_bar.left(), x - unit / 4, 1.5) << k;
        EXPECT_NEAR(value_bar.right() + 1, x, 1.5) << k;
        // For example, 592 rpm on a 2000 span puts the top at 421 - 0.296 * 373, about 310.6.
        EXPECT_NEAR(value_bar.top(), 421 - c.values[k] / c.axis_span * 373, 1.5) << k;
        EXPECT_NEAR(value_bar.bottom() + 1, 421, 1.5) << k;

        // a column through the difference bar (the dashed zero line crosses it)
        const QRect diff_bar = bounds_in(img, QRect(int(x + unit / 8), 48, 1, 373), purple);
        // A column at x + unit/8 crosses the middle of the difference bar; 5.92 gives 141.25 -
        // 5.92 / 80 * 373, about 113.6.
        const double end = 141.25 - c.diffs[k] / 80 * 373;
        // Taking min and max covers bars that go up or down from the zero line.
        EXPECT_NEAR(std::min<double>(diff_bar.top(), diff_bar.bottom() + 1), std::min(end, 141.25), 1.5) << k;
        EXPECT_NEAR(std::max<double>(diff_bar.top(), diff_bar.bottom() + 1), std::max(end, 141.25), 1.5) << k;
    }
    EXPECT_EQ(visible_label_lefts(w), c.label_lefts);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(w.bar_label(k)->y(), 440);
}

// Each diff is the cylinder's value minus the cycle mean: 591.86 - 585.94 = 5.92 rpm, and 110 - 99
// = 11 %.
INSTANTIATE_TEST_SUITE_P(
    both, bar_windows,
    testing::Values(
        // 990, 1000 and 1010 ticks: 591.86, 585.94, 580.14 rpm; cycle mean 1000 ticks, 58594 hundredths
        window_case{"speed",
                    true,
                    around_bars(1000, {990, 1000, 1010}),
                    {592, 586, 580},
                    {5.92, 0, -5.8},
                    2000,
                    602,
                    QColor(0, 0, 255),
                    {292, 443, 594}},
        // 110, 100 and 50 %: cycle mean 25400 / 256 = 99.2 -> 99
        window_case{"thermosignal",
                    false,
                    around_bars(579, {589, 579, 529}),
                    {110, 100, 50},
                    {11, 1, -49},
                    400,
                    604,
                    QColor(255, 0, 0),
                    {293, 444, 595}}),
    [](const testing::TestParamInfo<window_case>& info) { return info.param.name; });

TEST_P(bar_windows, a_refresh_without_cylinders_clears_the_bars)
{
    click(0);
    refresh();
    // With no cylinders, a refresh must leave every channel without points rather than keep the
    // old bars.
    m.sensors[0].num_cyl = 0;
    refresh();
    const bar_chart& chart = *slot().loaded()->chart();
    for (const bar_channel& ch : chart.model().channels)
        EXPECT_TRUE(ch.points.empty());
}

TEST_P(bar_windows, button_selects_then_refuses_or_opens)
{
    const QString prefix = GetParam().speed ? "Speed difference diagram " : "Thermosignal difference diagram ";
    // A pointer to a member lets one test body check whichever window's selection field applies.
    std::int16_t window_state::*selection =
        GetParam().speed ? &window_state::barpic_sensor : &window_state::barpic2_sensor;

    // The selection stores the sensor number, index + 1, so click(2) stores 3.
    click(2); // beyond max_sensors: selected, nothing opens
    EXPECT_EQ(windows.*selection, 3);
    EXPECT_EQ(slot().loaded(), nullptr);
    EXPECT_TRUE(box.texts.isEmpty());

    // Invalid parameters for sensor index 1 make the open refuse with a message, while the
    // selection still changes.
    m.sensors[1].params_valid = false;
    click(1);
    EXPECT_EQ(windows.*selection, 2);
    EXPECT_EQ(slot().loaded(), nullptr);
    ASSERT_EQ(box.texts.size(), 1);
    EXPECT_EQ(box.texts[0], "       Parameters not loaded from Evaluator !!\r\n"
                            "Please wait until loading is ready, and try it again !!");
    EXPECT_EQ(box.titles[0], "Message");
    EXPECT_EQ(box.icons[0], box_icon::critical);
    EXPECT_EQ(box.buttons[0], box_buttons::ok);
    // the selection stands: the sensor's next profile prepares the window unseen
    refresh();
    ASSERT_NE(slot().loaded(), nullptr);
    EXPECT_FALSE(slot().loaded()->isVisible());

    // Opening sensor 0 with valid parameters shows the window and adds no second message.
    click(0);
    ASSERT_NE(slot().loaded(), nullptr);
    EXPECT_TRUE(slot().loaded()->isVisible());
    EXPECT_EQ(slot().loaded()->windowTitle(), prefix + "Aft engine");
    EXPECT_EQ(box.texts.size(), 1);
}

TEST_P(bar_windows, open_flag_lives_from_showing_to_closing_and_survives_hiding)
{
    bool window_state::*open_flag = GetParam().speed ? &window_state::barpic_open : &window_state::barpic2_open;
    std::int16_t window_state::*selection =
        GetParam().speed ? &window_state::barpic_sensor : &window_state::barpic2_sensor;
    // Selection 1 means sensor index 0, so the refresh loads that sensor's window without showing
    // it.
    windows.*selection = 1;
    refresh(); // loaded, not shown
    EXPECT_FALSE(windows.*open_flag);

    click(0);
    EXPECT_TRUE(windows.*open_flag);
    slot().hide(); // before the alarm window
    ASSERT_NE(slot().loaded(), nullptr);
    EXPECT_FALSE(slot().loaded()->isVisible());
    EXPECT_TRUE(windows.*open_flag);
    // A hidden window still takes refreshes: two cylinders give two points.
    m.sensors[0].num_cyl = 2;
    refresh();
    EXPECT_EQ(slot().loaded()->chart()->model().channels[0].points.size(), 2u);

    // Closing resets the selection to 0 and clears the open flag; the window object goes away only
    // once the deferred deletions run.
    slot().loaded()->close();
    EXPECT_EQ(windows.*selection, 0);
    EXPECT_FALSE(windows.*open_flag);
    flush_deletes();
    EXPECT_EQ(slot().loaded(), nullptr);
}

// Shown again for another sensor, or with another cylinder count or
// overspeed, the window sets its axes and labels up again.
TEST_P(bar_windows, axes_and_labels_follow_the_sensor_shown)
{
    const bool speed = GetParam().speed;
    click(0);
    refresh();
    sensor_rec& other = m.sensors[1];
    other.num_cyl = 6;
    other.firing_order = {1, 5, 3, 6, 2, 4};
    other.firing_angle = {0, 120, 120, 120, 120, 120};
    other.overspeed = 2900;
    click(1);
    bar_window& w = *slot().loaded();
    // The X span is the cylinder count + 1: six cylinders give 7 here and four give 5 below.
    EXPECT_EQ(w.chart()->model().x_axis.span, 7);
    // Overspeed 2900 gives a speed axis of 8000, and 119 gives 267 below; the thermosignal axis
    // stays 400.
    EXPECT_EQ(w.chart()->model().y_axes[0].span, speed ? 8000 : 400);
    const std::vector<int> six_lefts =
        speed ? std::vector<int>{228, 314, 400, 486, 572, 658} : std::vector<int>{228, 315, 401, 487, 573, 660};
    EXPECT_EQ(visible_label_lefts(w), six_lefts);
    EXPECT_TRUE(w.windowTitle().endsWith("Fore engine"));

    other.num_cyl = 4; // a new parameter set
    other.overspeed = 119;
    // The refresh alone, without a click, sets up the axes, labels and points for the new cylinder
    // count.
    refresh();
    EXPECT_EQ(w.chart()->model().x_axis.span, 5);
    EXPECT_EQ(w.chart()->model().y_axes[0].span, speed ? 267 : 400);
    EXPECT_EQ(visible_label_lefts(w).size(), 4u);
    EXPECT_EQ(w.chart()->model().channels[0].points.size(), 4u);
}

// The names under the bars follow the order the bars come in and the engine's
// latest parameters, at every refresh and whenever the window becomes active.
TEST_P(bar_windows, labels_name_the_cylinder_under_each_bar_after_a_change_of_order_or_parameters)
{
    sensor_rec& r = m.sensors[0];
    r.firing_order = {1, 3, 2};
    auto captions = [&] {
        const bar_window& w = *slot().loaded();
        return QStringList{w.bar_label(0)->text(), w.bar_label(1)->text(), w.bar_label(2)->text()};
    };
    click(0);
    refresh();
    // In mode 0 on an in-line engine, captions are position numbers with a leading space, whatever
    // the firing order.
    EXPECT_EQ(captions(), (QStringList{" 1", " 2", " 3"}));

    m.speedbar_mode = 1; // the setup dialog's firing order
    refresh();
    EXPECT_EQ(captions(), (QStringList{"1", "3", "2"}));

    r.engine_layout = 2; // a parameter frame: a V engine, same cylinder count
    // In V codes the hundreds digit picks the bank and the rest the cylinder: 101 is A1, 201 is
    // B1, 102 is A2.
    r.firing_order = {101, 201, 102};
    refresh();
    EXPECT_EQ(captions(), (QStringList{"A1", "B1", "A2"}));

    m.speedbar_mode = 0;
    // Activating the window without a refresh re-reads speedbar_mode, so the captions return to
    // cylinder order with a space.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(slot().loaded(), &activate);
    EXPECT_EQ(captions(), (QStringList{"A 1", "B 1", "A 2"}));
}

TEST_F(bar_fixture, chart_is_set_up_per_quantity)
{
    bars->open_speed_bar_window(0);
    bars->open_thermo_bar_window(0);
    const bar_chart_model& s = bars->speed_bar_window().loaded()->chart()->model();
    const bar_chart_model& t = bars->thermo_bar_window().loaded()->chart()->model();

    EXPECT_EQ(s.title, "Cylinder speed difference diagram");
    EXPECT_EQ(t.title, "Cylinder thermosignal difference diagram");
    EXPECT_EQ(s.channels[0].title, "Speed absolut");
    EXPECT_EQ(t.channels[0].title, "Signal absolut");
    // In bbggrr, 0xFF0000 is blue and 0x0000FF is red, the colours that the pixel test looks for.
    EXPECT_EQ(s.channels[0].color, colour_from_bbggrr(0xFF0000u));
    EXPECT_EQ(t.channels[0].color, colour_from_bbggrr(0x0000FFu));
    EXPECT_EQ(s.channels[1].title, "Speed difference");
    EXPECT_EQ(t.channels[1].title, "Signal difference");
    for (const bar_chart_model* c : {&s, &t}) {
        EXPECT_EQ(c->channels[1].color, colour_from_bbggrr(0xC000C0u));
        // The difference channel is drawn against the second value axis, the -60..20 one.
        EXPECT_EQ(c->y_axis_index(c->channels[1]), 1);
        EXPECT_EQ(c->y_axes[1].name, "diffspeed");
        EXPECT_EQ(c->y_axes[1].min, -60);
        EXPECT_EQ(c->y_axes[1].span, 80);
        EXPECT_EQ(c->x_axis.min, 0);
        EXPECT_EQ(c->x_axis.span, 4);
        EXPECT_FALSE(c->x_axis.visible);
    }
    EXPECT_EQ(s.y_axes[0].span, 2000); // overspeed 900
    EXPECT_EQ(s.y_axes[0].increment, 250);
    EXPECT_EQ(t.y_axes[0].span, 400);
    EXPECT_EQ(t.y_axes[0].increment, 20);
    EXPECT_EQ(s.y_axes[0].title, "RPM");
    EXPECT_EQ(s.y_axes[1].title, "RPM");
    EXPECT_EQ(t.y_axes[0].title, "Thermosignal in % Alarmlevel");
    EXPECT_EQ(t.y_axes[1].title, "Thermosignal difference in % to meanvalue");
}

TEST_F(bar_fixture, labels_name_the_cylinders_and_the_engine)
{
    const struct {
        const char* name;
        std::int16_t speedbar_mode;
        std::int32_t engine_typ;
        std::int32_t engine_layout;
        std::vector<std::int32_t> firing;
        std::vector<QString> captions;
        QString stroke, layout;
    } cases[] = {
        {"in-line, cylinder order", 0, 4, 4, {1, 3, 2}, {" 1", " 2", " 3"}, "4 stroke engine", "3 cylinder in line"},
        {"in-line, firing order", 1, 2, 4, {1, 3, 2}, {"1", "3", "2"}, "2 stroke engine", "3 cylinder in line"},
        {"V, firing order",
         1,
         4,
         2,
         {101, 202, 102, 201},
         {"A1", "B2", "A2", "B1"},
         "4 stroke engine",
         "4 cylinder V - type"},
        {"V, cylinder order",
         0,
         4,
         2,
         {101, 202, 102, 201},
         {"A 1", "B 1", "A 2", "B 2"},
         "4 stroke engine",
         "4 cylinder V - type"},
    };
    // Each case opens window 0 again, and opening re-reads the changed engine record.
    for (const auto& c : cases) {
        m.speedbar_mode = c.speedbar_mode;
        sensor_rec& r = m.sensors[0];
        r.engine_typ = c.engine_typ;
        r.engine_layout = c.engine_layout;
        // The cylinder count follows the firing list, so each case sets the number of bars and
        // captions.
        r.num_cyl = std::int32_t(c.firing.size());
        for (std::size_t k = 0; k < c.firing.size(); ++k)
            r.firing_order[k] = c.firing[k];
        bars->open_speed_bar_window(0);
        bar_window& w = *bars->speed_bar_window().loaded();
        std::vector<QString> captions;
        for (std::size_t k = 0; k < c.captions.size(); ++k)
            captions.push_back(w.bar_label(int(k))->text());
        EXPECT_EQ(captions, c.captions) << c.name;
        EXPECT_EQ(w.stroke_label()->text(), c.stroke) << c.name;
        EXPECT_EQ(w.layout_label()->text(), c.layout) << c.name;
        EXPECT_EQ(w.stroke_label()->pos(), QPoint(8, 454)) << c.name;
        EXPECT_EQ(w.layout_label()->pos(), QPoint(100, 454)) << c.name;
        EXPECT_TRUE(w.stroke_label()->isVisible() && w.layout_label()->isVisible()) << c.name;
    }
    // an unknown engine type keeps the earlier text
    m.sensors[0].engine_typ = 3;
    bars->open_speed_bar_window(0);
    EXPECT_EQ(bars->speed_bar_window().loaded()->stroke_label()->text(), "4 stroke engine");
}

TEST_F(bar_fixture, engine_beyond_24_cylinders_shows_24_bars)
{
    // The bar count is capped: span 25 is 24 + 1, with 24 points and 24 visible labels.
    m.sensors[0].num_cyl = 65535;
    bars->open_speed_bar_window(0);
    m.diag_speed_profile.fill(1000);
    bars->refresh_speed_bar_window();
    bar_window& w = *bars->speed_bar_window().loaded();
    EXPECT_EQ(w.chart()->model().x_axis.span, 25);
    EXPECT_EQ(w.chart()->model().channels[0].points.size(), 24u);
    EXPECT_EQ(visible_label_lefts(w).size(), 24u);
}
