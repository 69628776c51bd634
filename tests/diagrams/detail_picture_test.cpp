#include "diagrams/detail_picture.h"

#include "detail_recording_surface.h"
#include "diagrams/detail_engine.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

using test::distance;
using test::recording_surface;

class detail_picture_test : public ::testing::Test {
protected:
    detail_picture_test()
    {
        m.max_sensors = 2;
        shown = 1;
        m.scale_polar_t = 1;
        m.scale_polar_a = 1;
        m.adc_offset = 479;
        for (auto& r : m.sensors) {
            r.engine_typ = kFourStroke;
            r.engine_layout = kInLine;
            r.num_cyl = 6;
        }
    }

    // A profile of sensor index i completing, copied and handed over as the
    // profile distribution does: the picture takes only its own sensor's.
    void thermo_completes(int i, std::int32_t level, std::int32_t bump)
    {
        profile& p = m.sensors[std::size_t(i)].thermo_profile;
        p.fill(level);
        p[0] = level + bump;
        m.diag_thermo_profile = p;
        if (i + 1 == shown)
            pic.take_thermo();
    }
    void speed_completes(int i, std::int32_t level, std::int32_t bump)
    {
        profile& p = m.sensors[std::size_t(i)].speed_profile;
        p.fill(level);
        p[0] = level + bump;
        m.diag_speed_profile = p;
        if (i + 1 == shown)
            pic.take_speed();
    }

    // Radius of the first point of the relative curve drawn in a colour.
    double first_radius(std::uint32_t colour)
    {
        const auto lines = s.lines_of(colour);
        return lines.empty() ? -1 : distance(lines[0].from, s.geometry().C());
    }

    model m;
    std::int16_t shown = 0; // the sensor the window shows
    recording_surface s;
    detail_picture pic{m, shown, s};
};

TEST_F(detail_picture_test, draw_scale_clears_and_draws_the_reference_marks_for_a_configured_sensor)
{
    pic.draw_scale();
    EXPECT_EQ(s.clears, 1);
    EXPECT_EQ(s.lines_of(detail_colour::white).size(), 256u + 2);
    EXPECT_EQ(s.lines_of(detail_colour::orange).size(), 257u + 1);
    EXPECT_EQ(s.printed(), (std::vector<QString>{"average value", "Thermosignal 100% Alarmlevel"}));

    shown = 3;
    pic.draw_scale();
    EXPECT_EQ(s.clears, 2);
    EXPECT_TRUE(s.lines_of(detail_colour::white).empty());
    EXPECT_TRUE(s.lines_of(detail_colour::orange).empty());
}

TEST_F(detail_picture_test, draw_scale_after_a_cylinder_drawing_keeps_the_labels)
{
    pic.draw_engine(engine_drawing::cylinders);
    const detail_labels after_cylinders = pic.labels();
    ASSERT_TRUE(after_cylinders.polar_cylinder_labels[5].visible);
    pic.draw_scale();
    EXPECT_EQ(pic.labels(), after_cylinders);
    EXPECT_EQ(s.lines_of(detail_colour::black).size(), 256u + 7); // ring and axes, no spoke
}

TEST_F(detail_picture_test, plots_never_show_the_profile_of_another_sensor)
{
    // The bar windows show sensor 2: its profiles pass through the shared buffers too.
    thermo_completes(0, 1000, 10); // sensor 1: thermosignal bump 10
    pic.draw_thermo();
    EXPECT_NEAR(first_radius(detail_colour::red), 40, 0.1);

    thermo_completes(1, 1000, 40); // sensor 2 for the bar diagram
    speed_completes(1, 1000, 40);
    s.clear();
    speed_completes(0, 1000, 5); // sensor 1's speed profile redraws both plots
    pic.draw_thermo();
    pic.draw_angle();
    EXPECT_NEAR(first_radius(detail_colour::red), 40, 0.1);
    EXPECT_NEAR(first_radius(detail_colour::blue), 35, 0.1);

    // sensor 1's next thermosignal profile is taken again
    s.clear();
    thermo_completes(0, 1000, 20);
    pic.draw_thermo();
    EXPECT_NEAR(first_radius(detail_colour::red), 50, 0.1);
}

TEST_F(detail_picture_test, copies_start_empty_for_a_newly_shown_sensor)
{
    thermo_completes(0, 1000, 10);
    pic.draw_thermo();
    shown = 2;
    s.clear();
    pic.draw_thermo();
    // a zero buffer: the circle of radius 30
    EXPECT_NEAR(first_radius(detail_colour::red), 30, 0.1);
}

TEST_F(detail_picture_test, percentage_plot_uses_the_shown_sensors_alarm_level)
{
    m.sensors[0].alarmlevel = 2; // 50 counts
    m.sensors[1].alarmlevel = 3; // 100 counts
    thermo_completes(0, 479 + 50, 0);
    pic.draw_thermo_abs();
    EXPECT_NEAR(first_radius(detail_colour::yellow), 50, 1e-9);
}

} // namespace
} // namespace vesk
