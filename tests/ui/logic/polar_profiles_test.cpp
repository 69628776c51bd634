/*
 * Tests polar_profiles, which draws a sensor's 256-sample thermo or speed profile as a polar curve
 * on a plot channel. It copies the profile into the Modbus and diagram buffers and drives the
 * detail display, bar windows and Modbus evaluation according to which sensor each window shows.
 * fake_plots stores points, clear counts, visibility and axes per sensor and channel, and
 * fake_consumers logs every call in order. Both fakes can be told to throw, so a test can check
 * that polar_profiles contains its consumers' failures. Window fields hold one-based sensor
 * numbers, with 0 meaning no sensor.
 */
#include "ui/logic/polar_profiles.h"
#include "ui/logic/window_state.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cmath>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

namespace vesk {
namespace {

using key = std::pair<int, int>;

struct point {
    double x, y;
};

class fake_plots : public polar_plots {
public:
    // Empties the channel and counts the clear; throws first when fail is set.
    void clear_channel(int sensor, int channel) override
    {
        check();
        points[key(sensor, channel)].clear();
        ++clears[key(sensor, channel)];
    }
    void add_point(int sensor, int channel, double x, double y) override
    {
        check();
        points[key(sensor, channel)].push_back({x, y});
    }
    // Unlike clear and add, visibility and axes never throw, so they are still recorded when fail
    // is set; the failure test relies on the axes.
    void set_channel_visible(int sensor, int channel, bool visible) override
    {
        this->visible[key(sensor, channel)] = visible;
    }
    void set_axes(int sensor, double min, double span) override { axes[sensor] = {min, span}; }

    void check() const
    {
        if (fail)
            throw std::runtime_error("plot gone");
    }
    bool fail = false;
    std::map<std::pair<int, int>, std::vector<point>> points;
    std::map<std::pair<int, int>, int> clears;
    std::map<std::pair<int, int>, bool> visible;
    std::map<int, std::pair<double, double>> axes;
};

class fake_consumers : public detailed_display, public bar_diagrams, public cylinder_values {
public:
    void detail_clear() override { note("detail_clear"); }
    void detail_draw_scale() override { note("draw_scale"); }
    void detail_draw_engine(engine_drawing mode) override
    {
        note(QStringLiteral("draw_engine %1").arg(static_cast<int>(mode)));
    }
    void detail_draw_refcircle() override { note("draw_refcircle"); }
    void detail_take_thermo_profile() override { note("take_thermo"); }
    void detail_take_speed_profile() override { note("take_speed"); }
    bool detail_tsrel_ticked() override { return tsrel; }
    bool detail_tsabs_ticked() override { return tsabs; }
    bool detail_aa_ticked() override { return aa; }
    void detail_draw_thermo() override { note("draw_thermo"); }
    void detail_draw_thermo_abs() override { note("draw_thermo_abs"); }
    void detail_draw_angle() override { note("draw_angle"); }
    void refresh_speed_bar_window() override { note("frmbarpic"); }
    void refresh_thermo_bar_window() override { note("Frmbarpic2"); }
    void evaluate_speed_for_modbus(int sensor) override
    {
        note(QStringLiteral("evaluate_speed_for_modbus %1").arg(sensor));
    }
    void evaluate_thermo_for_modbus(int sensor) override
    {
        note(QStringLiteral("evaluate_thermo_for_modbus %1").arg(sensor));
    }

    // Records the call before throwing, so a failing call still shows in calls and a test can see
    // that later calls still came.
    void note(const QString& call)
    {
        calls << call;
        if (fail)
            throw std::runtime_error("window gone");
    }
    // The tick boxes answer ticked unless a test unticks them.
    bool tsrel = true, tsabs = true, aa = true, fail = false;
    QStringList calls;
};

// A profile with every sample equal to value.
profile flat(std::int32_t value)
{
    profile p;
    p.fill(value);
    return p;
}

class PolarProfiles : public ::testing::Test {
protected:
    PolarProfiles()
    {
        m.scale_polar_t = 1;
        m.scale_polar_a = 1;
        m.max_sensors = 4;
    }
    model m;
    window_state windows;
    fake_plots plots;
    fake_consumers consumers;
    // Built last, from the model in two roles, the window state, the plots and one fake standing
    // in for all three consumer interfaces.
    polar_profiles polar{m, m, windows, plots, {consumers, consumers, consumers}};
};

// A bump on one sample shows where that sample lands: the curve starts at
// the top and runs clockwise.
TEST_F(PolarProfiles, bump_lands_at_its_clock_position)
{
    // The radius is 30 plus the scale times the sample's distance from the mean. With 255 samples
    // of 100 and one of 356, the mean is 100 + 256 / 256 = 101, so the bump lands at 30 + 255 =
    // 285 and its neighbour at 30 - 1 = 29. Samples 0, 64, 128 and 192 point up, right, down and
    // left.
    struct bump_case {
        int sample;
        double dir_x, dir_y;
    };
    const bump_case cases[] = {{0, 0, 1}, {64, 1, 0}, {128, 0, -1}, {192, -1, 0}};
    for (const bump_case& c : cases) {
        SCOPED_TRACE(c.sample);
        m.sensors[2].thermo_profile = flat(100);
        m.sensors[2].thermo_profile[c.sample] = 356; // mean 101, r = 285
        polar.disp_thermosignal(2);
        const auto& pts = plots.points[key(2, polar_profiles::kThermoChannel)];
        ASSERT_EQ(pts.size(), 256u);
        const point p = pts[c.sample];
        // the step is 1/255 of the circle, so late samples run a little ahead
        EXPECT_NEAR(p.x, 285 * c.dir_x, 9);
        EXPECT_NEAR(p.y, 285 * c.dir_y, 9);
        // The next sample is back at the flat level, so its radius must be exactly 29.
        EXPECT_NEAR(std::hypot(pts[(c.sample + 1) % 256].x, pts[(c.sample + 1) % 256].y), 29, 1e-9);
    }
}

// At scale 5 the mean is 4000 + 2 / 256, about 4000.0078. Sample 0 lies about 0.04 inside the
// radius of 30, and sample 10 about 9.96 outside it.
TEST_F(PolarProfiles, flat_profile_draws_the_reference_radius_scaled_around_the_mean)
{
    m.scale_polar_a = 5;
    m.sensors[0].speed_profile = flat(4000);
    m.sensors[0].speed_profile[10] = 4002;
    polar.disp_angle_acc(0);
    const auto& pts = plots.points[key(0, polar_profiles::kAngleChannel)];
    ASSERT_EQ(pts.size(), 256u);
    const double mean = 4000 + 2.0 / 256;
    EXPECT_NEAR(std::hypot(pts[0].x, pts[0].y), 30 - 5 * (mean - 4000), 1e-9);
    EXPECT_NEAR(std::hypot(pts[10].x, pts[10].y), 30 + 5 * (4002 - mean), 1e-9);
    // The axes are the same min -65 and span 130 here at scale 5 as in the failure test at scale
    // 1.
    EXPECT_EQ(plots.axes[0], std::make_pair(-65.0, 130.0));
    EXPECT_TRUE(plots.visible[key(0, polar_profiles::kAngleChannel)]);
}

// Level 0 gives a mean of 0. Level -5 with one sample of 1000 gives (-1275 + 1000) / 256, about
// -1.07. Either way the curve is emptied but made visible, no axes are set, neither buffer is
// copied, and the detail window shown for sensor 1 stops after its reference circle.
TEST_F(PolarProfiles, profile_without_positive_mean_clears_the_curve_and_copies_nothing)
{
    for (const std::int32_t level : {0, -5}) {
        SCOPED_TRACE(level);
        windows.detail_sensor = 2;
        windows.barpic2_sensor = 2;
        m.diag_thermo_profile = flat(7);
        m.mb_thermo_profiles[1] = flat(7);
        plots.points[key(1, polar_profiles::kThermoChannel)] = {{1, 1}};
        plots.visible[key(1, polar_profiles::kThermoChannel)] = false;
        consumers.calls.clear();
        plots.axes.clear();
        m.sensors[1].thermo_profile = flat(level);
        if (level < 0)
            m.sensors[1].thermo_profile[3] = 1000; // a positive sample alone does not count

        polar.disp_thermosignal(1);

        EXPECT_TRUE(plots.points[key(1, polar_profiles::kThermoChannel)].empty());
        EXPECT_TRUE(plots.visible[key(1, polar_profiles::kThermoChannel)]);
        EXPECT_EQ(m.diag_thermo_profile, flat(7));
        EXPECT_EQ(m.mb_thermo_profiles[1], flat(7));
        EXPECT_EQ(plots.axes.count(1), 0u);
        EXPECT_EQ(consumers.calls, QStringList({"detail_clear", "draw_scale", "draw_engine 2", "draw_refcircle"}));
    }
}

// The Modbus buffer always gets the profile, and Modbus evaluation is always the last call. The
// diagram buffer is copied in the cases where the bar window shows this sensor. A detail window
// showing this sensor is fully redrawn, with each ticked plot drawn after the profile is taken.
TEST_F(PolarProfiles, copies_and_redraws_follow_the_diagram_selections)
{
    struct selection_case {
        const char* name;
        bool thermo; // disp_thermosignal, else disp_angle_acc
        std::int16_t detail, bar;
        bool diag_copied;
        QStringList calls;
    };
    const selection_case cases[] = {
        {"no window", true, 0, 0, false, {"evaluate_thermo_for_modbus 1"}},
        {"other sensor", false, 3, 1, false, {"evaluate_speed_for_modbus 1"}},
        {"thermo bar only", true, 0, 2, true, {"Frmbarpic2", "evaluate_thermo_for_modbus 1"}},
        {"speed bar only", false, 0, 2, true, {"frmbarpic", "evaluate_speed_for_modbus 1"}},
        {"detail and bar",
         false,
         2,
         2,
         true,
         {"detail_clear", "draw_scale", "draw_engine 2", "draw_refcircle", "take_speed", "draw_thermo",
          "draw_thermo_abs", "draw_angle", "frmbarpic", "evaluate_speed_for_modbus 1"}},
    };
    for (const selection_case& c : cases) {
        SCOPED_TRACE(c.name);
        windows.detail_sensor = c.detail;
        (c.thermo ? windows.barpic2_sensor : windows.barpic_sensor) = c.bar;
        m.diag_thermo_profile = flat(7);
        m.diag_speed_profile = flat(7);
        m.mb_thermo_profiles[1] = flat(7);
        m.mb_speed_profiles[1] = flat(7);
        consumers.calls.clear();
        profile p = flat(500);
        // One high sample keeps the mean positive and the profile distinguishable from flat(500).
        p[200] = 900;
        if (c.thermo) {
            m.sensors[1].thermo_profile = p;
            polar.disp_thermosignal(1);
        } else {
            m.sensors[1].speed_profile = p;
            polar.disp_angle_acc(1);
        }
        const profile& diag = c.thermo ? m.diag_thermo_profile : m.diag_speed_profile;
        const profile& other = c.thermo ? m.diag_speed_profile : m.diag_thermo_profile;
        EXPECT_EQ(diag, c.diag_copied ? p : flat(7));
        EXPECT_EQ(other, flat(7));
        EXPECT_EQ(c.thermo ? m.mb_thermo_profiles[1] : m.mb_speed_profiles[1], p);
        EXPECT_EQ(consumers.calls, c.calls);
        windows.barpic_sensor = windows.barpic2_sensor = 0;
    }
}

// With the relative and angle boxes unticked, only the absolute thermo plot is redrawn after
// take_thermo; detail_sensor 1 is sensor 0.
TEST_F(PolarProfiles, detail_plots_are_redrawn_only_when_their_box_is_ticked)
{
    windows.detail_sensor = 1;
    consumers.tsrel = false;
    consumers.aa = false;
    m.sensors[0].thermo_profile = flat(480);
    polar.disp_thermosignal(0);
    EXPECT_EQ(consumers.calls, QStringList({"detail_clear", "draw_scale", "draw_engine 2", "draw_refcircle",
                                            "take_thermo", "draw_thermo_abs", "evaluate_thermo_for_modbus 0"}));
}

// The decoder writes the profile's log record right after these calls.
TEST_F(PolarProfiles, failing_plot_or_windows_never_escape_and_modbus_values_still_come)
{
    // Every window shows sensor 3 and both fakes throw, yet neither call throws, both Modbus
    // buffers and the speed diagram are filled, and both evaluations are still reached.
    windows.detail_sensor = 4;
    windows.barpic_sensor = 4;
    windows.barpic2_sensor = 4;
    consumers.fail = true;
    plots.fail = true;
    m.sensors[3].thermo_profile = flat(480);
    m.sensors[3].speed_profile = flat(9000);
    EXPECT_NO_THROW(polar.disp_thermosignal(3));
    EXPECT_NO_THROW(polar.disp_angle_acc(3));
    EXPECT_EQ(m.mb_thermo_profiles[3], flat(480));
    EXPECT_EQ(m.mb_speed_profiles[3], flat(9000));
    EXPECT_EQ(m.diag_speed_profile, flat(9000));
    EXPECT_TRUE(consumers.calls.contains("evaluate_thermo_for_modbus 3"));
    EXPECT_TRUE(consumers.calls.contains("evaluate_speed_for_modbus 3"));
    EXPECT_EQ(plots.axes[3], std::make_pair(-65.0, 130.0));
    EXPECT_NO_THROW(polar.draw_ref_circles());
}

// Each sensor below the lesser of max_sensors and kSensorCount gets 256 points on a circle of
// radius 30. It starts at (30, 0) and reaches y = 30 a quarter on, with y rounded and x not.
// Sensors past that count get none, so 0 draws nothing and 9 is capped.
TEST_F(PolarProfiles, reference_circle_drawn_counter_clockwise_from_the_right_for_each_configured_sensor)
{
    for (const std::int16_t configured : {std::int16_t(0), std::int16_t(2), std::int16_t(9)}) {
        SCOPED_TRACE(configured);
        plots.points.clear();
        m.max_sensors = configured;
        polar.draw_ref_circles();
        const int drawn = std::min<int>(configured, kSensorCount);
        for (int s = 0; s < kSensorCount; ++s) {
            const auto& pts = plots.points[key(s, polar_profiles::kRefChannel)];
            ASSERT_EQ(pts.size(), s < drawn ? 256u : 0u);
            if (pts.empty())
                continue;
            EXPECT_DOUBLE_EQ(pts[0].x, 30);
            EXPECT_EQ(pts[0].y, 0);
            EXPECT_EQ(pts[64].y, 30);                    // counter-clockwise: a quarter on, at the top
            EXPECT_NE(pts[64].x, std::round(pts[64].x)); // x is not rounded
            for (const point& p : pts)
                EXPECT_EQ(p.y, std::round(p.y));
        }
    }
}

} // namespace
} // namespace vesk
