/*
 * Tests detail_display, which loads a detail_diagram_window when a sensor is opened and passes
 * drawing calls on to it. A fake_modal stands in for the modal showing: it records the window
 * caption and can act while the window is "shown". detail_exec_modal together with modal_guard
 * runs a real modal loop that is closed after a time limit. Opening selects the sensor in
 * window_state first, and only a sensor with an index below max_sensors gets a window. Hiding
 * keeps the loaded window and its box states for the next open. Every call does nothing while no
 * window is loaded.
 */
#include "ui/diagrams/detail_display.h"
#include "ui/logic/window_state.h"

#include "ui/diagrams/detail_diagram_window.h"

#include "detail_window_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTimer>

#include <functional>
#include <vector>

namespace vesk {
namespace {

// Stands in for the modal showing: notes the caption, then does what the
// operator (or the alarm) does meanwhile.
class fake_modal : public detail_modal {
public:
    // Returns at once unless meanwhile blocks. This lets the test inspect the state left behind
    // after open_detail_diagram_window returns.
    void show_modal(QDialog& window) override
    {
        captions.push_back(window.windowTitle());
        // Runs while the window counts as shown, when it is loaded and the sensor is already
        // selected. A meanwhile that calls exec makes the showing block like a real one.
        if (meanwhile)
            meanwhile(window);
    }
    std::vector<QString> captions;
    std::function<void(QDialog&)> meanwhile;
};

// Closes a modal window left open after many seconds, so a failing test does not hang.
class modal_guard {
public:
    modal_guard()
    {
        // Fires once after 20 s and closes whatever modal widget is active, which ends a modal
        // loop a failing test left running.
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [] {
            if (QWidget* w = QApplication::activeModalWidget())
                w->close();
        });
        timer_.start(20000);
    }

private:
    // Destroying the timer stops it, so the guard covers only the test that creates it.
    QTimer timer_;
};

class detail_display_test : public ::testing::Test {
protected:
    detail_display_test()
    {
        m.max_sensors = 2;
        // Gives each sensor a location, so captions read "Detailed Display Engine N".
        for (int i = 0; i < kSensorCount; ++i)
            m.sensor_setup[std::size_t(i)].location = QStringLiteral("Engine %1").arg(i + 1);
    }
    model m;
    window_state windows;
    fake_modal modal;
};

TEST_F(detail_display_test, click_selects_the_sensor_and_opens_only_a_configured_one)
{
    const struct {
        int index;
        bool opens;
    } cases[] = {{0, true}, {1, true}, {2, false}, {3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        detail_display d(m, windows, modal);
        modal.captions.clear();
        // Checks that the selection is made before the window is shown.
        modal.meanwhile = [&](QDialog&) { EXPECT_EQ(windows.detail_sensor, c.index + 1); };
        d.open_detail_diagram_window(c.index);
        EXPECT_EQ(windows.detail_sensor, c.index + 1);
        if (c.opens)
            EXPECT_EQ(modal.captions, std::vector<QString>{"Detailed Display Engine " + QString::number(c.index + 1)});
        else
            EXPECT_TRUE(modal.captions.empty());
    }
}

TEST_F(detail_display_test, opens_without_parameters_from_the_evaluator)
{
    // With params_valid false the window still opens, so opening does not wait on the evaluator's
    // parameters.
    m.sensors[0].params_valid = false;
    detail_display d(m, windows, modal);
    d.open_detail_diagram_window(0);
    EXPECT_EQ(modal.captions.size(), 1u);
}

TEST_F(detail_display_test, shows_modally_and_closing_clears_selection_and_flag)
{
    detail_exec_modal exec;
    detail_display d(m, windows, exec);
    bool modal_seen = false;
    bool open_while_shown = false;
    // The zero-delay timer fires inside exec's event loop. It records whether the display's window
    // is the active modal one and whether the state is set, then closes the window so exec
    // returns.
    QTimer::singleShot(0, [&] {
        QWidget* w = QApplication::activeModalWidget();
        modal_seen = w && w == d.window();
        open_while_shown = windows.detail_open && windows.detail_sensor == 2;
        if (w)
            w->close();
    });
    modal_guard guard;
    d.open_detail_diagram_window(1);
    EXPECT_TRUE(modal_seen);
    EXPECT_TRUE(open_while_shown);
    // Closing the modal window unloads it: the selection returns to 0, the flag clears and the
    // display holds no window.
    EXPECT_EQ(windows.detail_sensor, 0);
    EXPECT_FALSE(windows.detail_open);
    EXPECT_EQ(d.window(), nullptr);
}

TEST_F(detail_display_test, hidden_window_stays_loaded_and_keeps_its_boxes_when_shown_again)
{
    detail_display d(m, windows, modal);
    modal.meanwhile = [&](QDialog& w) {
        // Runs inside the window's own exec. It unticks the acceleration box, then hides the
        // window as the alarm path does, which ends exec without unloading.
        QTimer::singleShot(0, &w, [&] {
            d.window()->acceleration_box()->setChecked(false);
            d.hide(); // the alarm window comes up
        });
        w.exec();
    };
    modal_guard guard;
    d.open_detail_diagram_window(0);
    detail_diagram_window* first = d.window();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(windows.detail_open);
    EXPECT_EQ(windows.detail_sensor, 1);

    // drawn while hidden
    m.sensors[0].engine_typ = kFourStroke;
    m.sensors[0].num_cyl = 6;
    // Drawing still reaches the loaded window while it is hidden, so its labels update.
    d.draw_engine(engine_drawing::cylinders);
    EXPECT_TRUE(first->polar_name_label(5)->isVisibleTo(first));

    modal.meanwhile = nullptr;
    // Reopening for another sensor reuses the same window and keeps the unticked box; only the
    // caption follows the new sensor.
    d.open_detail_diagram_window(1);
    EXPECT_EQ(d.window(), first);
    EXPECT_EQ(modal.captions.back(), "Detailed Display Engine 2");
    EXPECT_TRUE(d.tsrel_ticked());
    EXPECT_TRUE(d.tsabs_ticked());
    EXPECT_FALSE(d.aa_ticked());
}

TEST_F(detail_display_test, procedures_do_nothing_while_no_window_is_loaded)
{
    detail_display d(m, windows, modal);
    // With no window loaded, each procedure returns without effect and each tick query reports
    // false.
    d.clear();
    d.draw_scale();
    d.draw_engine(engine_drawing::cylinders);
    d.draw_refcircle();
    d.draw_thermo();
    d.draw_thermo_abs();
    d.draw_angle();
    d.hide();
    EXPECT_FALSE(d.tsrel_ticked() || d.tsabs_ticked() || d.aa_ticked());
    EXPECT_EQ(d.window(), nullptr);
    EXPECT_FALSE(windows.detail_open);

    // Closing during the showing unloads again, so the display is left with no window.
    modal.meanwhile = [](QDialog& w) { w.close(); };
    d.open_detail_diagram_window(0);
    EXPECT_EQ(d.window(), nullptr);
    EXPECT_FALSE(d.tsrel_ticked());
}

} // namespace
} // namespace vesk
