/*
 * Checks the main window's geometry in pixels on a window already shown at its design size, with
 * its four panels prepared, by the shared fixture. The first test compares each element's
 * rectangle with its designed place. The second clicks the first zoom button, then minimizes and
 * restores the window. The third resizes the window below and above its minimum.
 */
#include "ui/main/main_window.h"

#include "shown_main_window.h"
#include "ui/controls/strip_chart.h"
#include "ui/main/caption_button.h"
#include "ui/main/logo_frame.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace vesk;

namespace {

// Units to pixels at 15 twips per pixel.
int px_y(double units) { return int(std::lround(units * window_units::kTwipsPerUnitY / 15)); }

// Each edge and extent is compared on its own and may be off by one pixel, which absorbs the
// rounding in px_y.
void expect_within_one_pixel(const QRect& actual, const QRect& expected, const char* what)
{
    EXPECT_LE(std::abs(actual.left() - expected.left()), 1) << what << " left " << actual.left();
    EXPECT_LE(std::abs(actual.top() - expected.top()), 1) << what << " top " << actual.top();
    EXPECT_LE(std::abs(actual.width() - expected.width()), 1) << what << " width " << actual.width();
    EXPECT_LE(std::abs(actual.height() - expected.height()), 1) << what << " height " << actual.height();
}

class main_window_layout : public test::shown_main_window {};

TEST_F(main_window_layout, design_size_puts_each_element_at_its_designed_pixels)
{
    // Every expected rectangle below assumes this client size; ASSERT stops the test rather than
    // report a dozen follow-on mismatches.
    ASSERT_EQ(w().client_area()->size(), QSize(1272, 937));
    // All four charts share this height; the lower row starts at px_y(574.02) and the right column
    // at 636, leaving a 4-pixel gap after the 632-pixel width.
    const int chart_h = px_y(392.50);
    struct element {
        const char* what;
        QRect actual;
        QRect expected;
    };
    const element elements[] = {
        {"chart 1", w().panel(0).probe().chart->geometry(), {0, 0, 632, chart_h}},
        {"chart 2", w().panel(1).probe().chart->geometry(), {0, px_y(574.02), 632, chart_h}},
        {"chart 3", w().panel(2).probe().chart->geometry(), {636, 0, 632, chart_h}},
        {"chart 4", w().panel(3).probe().chart->geometry(), {636, px_y(574.02), 632, chart_h}},
        {"sensor frame 2", w().panel(1).probe().sensor_frame->geometry(), {211, px_y(966.51), 423, px_y(182.02)}},
        {"sensor frame 3", w().panel(2).probe().sensor_frame->geometry(), {847, px_y(392.50), 423, px_y(182.02)}},
        {"zoom button 4", w().panel(3).probe().zoom_button->geometry(), {640, px_y(966.51 + 133), 73, px_y(42.04)}},
        {"logo frame (Frame1)", w().logo()->geometry(), {8, px_y(1147.77), 417, px_y(136.23)}},
        {"frame_resolution", w().frame_resolution()->geometry(), {440, px_y(1147.77), 129, px_y(134.83)}},
        {"Text_status", w().event_lines_edit()->geometry(), {584, px_y(1148.77), 681, px_y(126.97)}},
        {"status bar", w().status_bar()->geometry(), {0, 937 - 25, 1272, 25}},
    };
    // Every element is checked, even after one fails, so a single run reports all misplaced
    // elements.
    for (const element& e : elements)
        expect_within_one_pixel(e.actual, e.expected, e.what);
}

TEST_F(main_window_layout, zoom_button_enlarges_and_a_restore_from_minimized_lays_out_again)
{
    // The probe's widget pointers are read again after each change, so one probe taken here
    // follows the chart through every relayout.
    const panel_probe p1 = w().panel(0).probe();
    // Clicking the button named cmd_zoom_xy1 widens chart 1 across both columns and hides chart 3
    // beside it.
    w().findChild<QPushButton*>(QStringLiteral("cmd_zoom_xy1"))->click();
    EXPECT_EQ(p1.chart->width(), 1247);
    EXPECT_FALSE(w().panel(2).probe().chart->isVisibleTo(&w()));
    EXPECT_EQ(p1.zoom_button->caption(), QStringLiteral("Reduce XY graph"));

    w().setWindowState(Qt::WindowMinimized);
    EXPECT_EQ(p1.chart->width(), 1247) << "nothing moves while minimized";
    // Restoring from minimized lays the window out again from scratch, which also undoes the zoom:
    // the design width 632 and the "Enlarge" caption come back.
    w().setWindowState(Qt::WindowNoState);
    EXPECT_EQ(p1.chart->width(), 632);
    EXPECT_TRUE(w().panel(2).probe().chart->isVisibleTo(&w()));
    EXPECT_EQ(p1.zoom_button->caption(), QStringLiteral("Enlarge XY graph"));
}

TEST_F(main_window_layout, grows_with_the_window_but_not_below_the_design_client_area)
{
    // Whatever the window holds outside the client area, such as the menu, is measured here so the
    // minimum can be checked as design client area plus that height.
    const int menu = w().height() - w().client_area()->height();
    EXPECT_EQ(w().minimumSize(), QSize(1272, 937 + menu));
    ASSERT_TRUE(w().windowHandle());
    EXPECT_EQ(w().windowHandle()->minimumSize(), QSize(1272, 937 + menu)) << "what the window system is told";

    w().resize(900, 600);
    // A resize below the minimum is clamped, so the client area keeps its design size.
    EXPECT_EQ(w().client_area()->size(), QSize(1272, 937));

    w().resize(1500, 1100 + menu);
    // Waits up to 10000 ms, since the window system applies the resize asynchronously.
    EXPECT_TRUE(QTest::qWaitFor([&] { return w().client_area()->size() == QSize(1500, 1100); }, 10000))
        << w().client_area()->width() << " x " << w().client_area()->height();
    EXPECT_EQ(w().panel(2).probe().chart->geometry().left(), 750) << "the right column at half the width";
    // Half of 1500 is 750, and the chart keeps the 4-pixel gap to the right column: 750 - 4 = 746.
    EXPECT_EQ(w().panel(0).probe().chart->width(), 746);
}

} // namespace
