/*
 * Checks the detail diagram window by sampling pixels of its off-screen picture. The fixture
 * builds a two-sensor model whose first sensor is an in-line six, and it selects sensor 1. Each
 * test constructs the window, calls its draw methods in a set order and samples colours at points
 * given in user units through design_geometry and drawn_near. redraw always clears and draws the
 * scale, engine and reference circle, then draws only the plots whose boxes are ticked. Unticking
 * a box before redraw therefore leaves that curve off the picture. The last tests show, hide and
 * close the window to check which of these keep it loaded and which reset the shared window_state.
 */
#include "ui/diagrams/detail_diagram_window.h"
#include "ui/logic/window_state.h"

#include "detail_window_support.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>

namespace vesk {
namespace {

using test::design_geometry;
using test::drawn_near;
using test::pixel_of;

// drawn_near compares these colours exactly against picture pixels, so each must match the
// painter's colour to the component. kGrey is the colour the picture holds after clear.
const QColor kBlack(0, 0, 0), kWhite(255, 255, 255), kRed(255, 0, 0), kYellow(255, 255, 0), kGrey(0xC0, 0xC0, 0xC0);

class detail_diagram_window_test : public ::testing::Test {
protected:
    detail_diagram_window_test()
    {
        m.max_sensors = 2;
        // detail_sensor is one-based: sensor 1 is m.sensors[0], and closing resets it to 0.
        windows.detail_sensor = 1;
        m.adc_offset = 479;
        m.scale_polar_t = 1;
        m.scale_polar_a = 1;
        m.sensors[0].alarmlevel = 2;
        // Fills sensor 0 with the in-line six from detail_window_support.h, giving six cylinders
        // whose firing order is 1-5-3-6-2-4.
        test::in_line_six(m.sensors[0]);
    }

    // As the profile distribution redraws the window for a completed profile.
    void redraw(detail_diagram_window& w)
    {
        // Order matters: clear turns the picture grey, and the scale, engine frame and reference
        // circle go under any curves. Each plot is then drawn only if its box is ticked.
        w.clear();
        w.draw_scale();
        w.draw_engine(engine_drawing::cylinders);
        w.draw_refcircle();
        if (w.tsrel_ticked())
            w.draw_thermo();
        if (w.tsabs_ticked())
            w.draw_thermo_abs();
        if (w.aa_ticked())
            w.draw_angle();
    }

    model m;
    // The window holds on to this state and writes fields such as detail_open and detail_sensor
    // back into it, so it must outlive every window a test builds.
    window_state windows;
    // Turns the tests' user-unit positions (polar radius and angle, x0, xE, yA) into points at the
    // window's design size.
    const detail_geometry g = design_geometry();
};

// Construction alone loads the window: it takes its design size, sets detail_open, ticks all three
// boxes and draws the scale. The scale is a black ring at radius 45 and a white reference circle
// at radius 30, with no spoke at radius 40 until an engine is drawn.
TEST_F(detail_diagram_window_test, loads_at_its_design_size_with_every_plot_chosen)
{
    detail_diagram_window w(m, windows);
    EXPECT_EQ(w.size(), QSize(1254, 537));
    EXPECT_EQ(w.picture().size(), QSize(1254, 537));
    EXPECT_TRUE(windows.detail_open);
    EXPECT_EQ(w.thermo_relative_box()->geometry(), QRect(608, 8, 17, 17));
    EXPECT_EQ(w.thermo_absolute_box()->geometry(), QRect(608, 24, 17, 17));
    EXPECT_EQ(w.acceleration_box()->geometry(), QRect(880, 8, 17, 17));
    EXPECT_TRUE(w.tsrel_ticked() && w.tsabs_ticked() && w.aa_ticked());
    // The polar cylinder labels start hidden, holding their placeholder text until draw_engine
    // fills them.
    EXPECT_FALSE(w.polar_name_label(0)->isVisibleTo(&w));
    EXPECT_EQ(w.polar_name_label(0)->text(), "Label1");
    // the load drew the scale: ring and reference circles, no spoke
    EXPECT_TRUE(drawn_near(w.picture(), g.polar(45, 10), kBlack));
    EXPECT_TRUE(drawn_near(w.picture(), g.polar(30, 10), kWhite));
    EXPECT_FALSE(drawn_near(w.picture(), g.polar(40, 0), kBlack));
}

TEST_F(detail_diagram_window_test, engine_frame_pixels_and_labels_of_an_in_line_six)
{
    detail_diagram_window w(m, windows);
    w.draw_engine(engine_drawing::cylinders);
    const QImage& img = w.picture();
    // Six firings 120 crank degrees apart fill the 720-degree cycle. On the polar plot each firing
    // falls 60 degrees after the last, and on the linear axis 28 units after it; nothing is drawn
    // halfway, at +30 degrees or +14 units.
    const int markers[] = {0, 28, 56, 84, 112, 140};
    for (int j = 0; j < 6; ++j) {
        SCOPED_TRACE(j);
        EXPECT_TRUE(drawn_near(img, g.polar(40, 60.0 * j), kBlack));
        EXPECT_FALSE(drawn_near(img, g.polar(40, 60.0 * j + 30), kBlack));
        EXPECT_TRUE(drawn_near(img, {g.x0() + markers[j], 80}, kBlack));
        EXPECT_FALSE(drawn_near(img, {g.x0() + markers[j] + 14, 80}, kBlack));

        // Each polar label takes its caption and position from the window's label table, converted
        // to pixels by pixel_of.
        const detail_label& name = w.labels().polar_cylinder_labels[std::size_t(j)];
        EXPECT_EQ(w.polar_name_label(j)->text(), name.caption);
        EXPECT_EQ(w.polar_name_label(j)->pos(), pixel_of({name.left, name.top}));
        EXPECT_TRUE(w.polar_name_label(j)->isVisibleTo(&w));
        EXPECT_EQ(w.linear_name_label(j)->pos(), pixel_of({g.x0() + markers[j], 25}));
    }
    // Slot 1 carries cylinder 5, the second entry in the firing order 1-5-3-6-2-4.
    EXPECT_EQ(w.polar_name_label(1)->text(), "5");
    EXPECT_EQ(w.end_degree_label()->text(), "720 deg.");
    EXPECT_TRUE(w.end_degree_label()->isVisibleTo(&w));
    // A six-cylinder engine leaves the seventh label slot hidden.
    EXPECT_FALSE(w.polar_name_label(6)->isVisibleTo(&w));
}

TEST_F(detail_diagram_window_test, curves_of_samples_equal_to_their_mean_lie_on_the_zero_marks)
{
    m.diag_thermo_profile.fill(600);
    detail_diagram_window w(m, windows);
    // take_thermo runs before redraw so the plotted curve is the filled profile. The other two
    // plots are unticked, so red can come only from the relative curve.
    w.take_thermo();
    w.thermo_absolute_box()->setChecked(false);
    w.acceleration_box()->setChecked(false);
    redraw(w);
    const QImage& img = w.picture();
    for (const double t : {15.0, 100.0, 200.0, 290.0})
        EXPECT_TRUE(drawn_near(img, g.polar(30, t), kRed)) << t;
    for (const double x : {g.x0() + 20, g.x0() + 100, g.xE() - 2})
        EXPECT_TRUE(drawn_near(img, {x, g.yA() - 49}, kRed)) << x;
}

// Without take_thermo the buffer stays zero, and the yellow percentage curve runs at its limits:
// radius 70 on the polar plot and y 10 on the linear plot.
TEST_F(detail_diagram_window_test, percentage_plot_of_a_zero_buffer_runs_at_its_limits)
{
    detail_diagram_window w(m, windows);
    w.thermo_relative_box()->setChecked(false);
    w.acceleration_box()->setChecked(false);
    redraw(w);
    const QImage& img = w.picture();
    for (const double t : {15.0, 100.0, 200.0, 290.0})
        EXPECT_TRUE(drawn_near(img, g.polar(70, t), kYellow)) << t;
    EXPECT_TRUE(drawn_near(img, {g.x0() + 60, 10}, kYellow));
    // the orange 100 % line is still there below it
    EXPECT_TRUE(drawn_near(img, {g.x0() + 60, g.yA() - 75}, QColor(255, 128, 0)));
}

// While the window is hidden, drawings pile up on the picture. Only clear returns every pixel to
// grey, and it leaves the labels as the last draw_engine set them.
TEST_F(detail_diagram_window_test, drawings_add_up_while_hidden_until_a_clear)
{
    detail_diagram_window w(m, windows);
    ASSERT_FALSE(w.isVisible());
    w.clear();
    w.draw_engine(engine_drawing::cylinders);
    w.draw_refcircle();
    EXPECT_TRUE(drawn_near(w.picture(), g.polar(40, 60), kBlack));
    EXPECT_TRUE(drawn_near(w.picture(), g.polar(30, 10), kWhite));

    w.clear();
    QImage grey(w.picture().size(), w.picture().format());
    grey.fill(kGrey);
    EXPECT_EQ(w.picture(), grey);
    // the labels stay where the last cylinder drawing put them
    EXPECT_TRUE(w.polar_name_label(5)->isVisibleTo(&w));
}

TEST_F(detail_diagram_window_test, paint_event_shows_the_picture)
{
    detail_diagram_window w(m, windows);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.draw_engine(engine_drawing::cylinders);
    // The grab is converted to RGB32 before its pixels are compared with the picture at three
    // spoke points.
    const QImage shown = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), w.picture().size());
    for (const double t : {60.0, 180.0, 300.0})
        EXPECT_EQ(shown.pixel(pixel_of(g.polar(40, t))), w.picture().pixel(pixel_of(g.polar(40, t))));
    EXPECT_TRUE(drawn_near(shown, g.polar(40, 180), kBlack));
}

// After show, the spoke drawn before showing no longer appears at radius 40, yet the cylinder
// labels stay visible.
TEST_F(detail_diagram_window_test, showing_draws_the_scale_over_the_last_curves)
{
    detail_diagram_window w(m, windows);
    w.draw_engine(engine_drawing::cylinders);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_FALSE(drawn_near(w.picture(), g.polar(40, 60), kBlack));
    EXPECT_TRUE(w.polar_name_label(5)->isVisible());
}

// Escape is ignored and hide keeps the window loaded with its sensor and flag. Only close unloads
// it, setting detail_sensor to 0 and detail_open to false.
TEST_F(detail_diagram_window_test, closing_unloads_and_clears_the_selection_hiding_and_escape_do_not)
{
    detail_diagram_window w(m, windows);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&w, &esc);
    EXPECT_TRUE(w.isVisible());

    w.hide();
    EXPECT_TRUE(w.loaded());
    EXPECT_EQ(windows.detail_sensor, 1);
    EXPECT_TRUE(windows.detail_open);

    w.show();
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.loaded());
    EXPECT_EQ(windows.detail_sensor, 0);
    EXPECT_FALSE(windows.detail_open);
}

} // namespace
} // namespace vesk
