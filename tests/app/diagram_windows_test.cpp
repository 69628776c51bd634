// The diagram windows of the program on a simulated Evaluator: opened from
// the sensor panel as an operator opens them, filled by the completed
// profiles, and hidden (still loaded) before the alarm window shows.

#include "app/evaluator_link.h"
#include "app/program_harness.h"
#include "diagrams/detail_surface.h"
#include "ui/controls/bar_chart.h"
#include "ui/controls/bbggrr.h"
#include "ui/diagrams/bar_window.h"
#include "ui/diagrams/detail_diagram_window.h"
#include "ui/dialogs/alert_window.h"

#include <QAbstractButton>
#include <QImage>

#include <gtest/gtest.h>

using namespace vesk;
using namespace vesk::test;

namespace {

constexpr int kCylinders = 6; // the simulator's engine: four-stroke in-line, 750 rpm, overspeed 900

const QStringList kMainAlarm{QStringLiteral("--alarm-word"), QStringLiteral("a2")};

bool has_colour(const QImage& image, std::uint32_t bbggrr)
{
    const QRgb wanted = colour_from_bbggrr(bbggrr).rgb();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == wanted)
                return true;
    return false;
}

// A picture of a window; kept in VESK_KEEP_SCREENSHOTS when that names a folder.
void keep_screenshot(QWidget& w, const QString& name)
{
    const QImage shot = w.grab().toImage();
    EXPECT_FALSE(shot.isNull()) << name.toStdString();
    if (const QString keep = qEnvironmentVariable("VESK_KEEP_SCREENSHOTS"); !keep.isEmpty()) {
        EXPECT_TRUE(shot.save(QDir(keep).filePath(name))) << name.toStdString();
    }
}

class diagram_windows_run : public ::testing::Test {
protected:
    diagram_windows_run()
        : h({QStringLiteral("max_sensors= 1"), QStringLiteral("comport 1= 1"), QStringLiteral("location 1=Main engine"),
             QStringLiteral("logpath 1={dir}/"), QStringLiteral("autostart=1"), QStringLiteral("upd_periode= 250"),
             QStringLiteral("scale_polar_a= .5"), QStringLiteral("scale_polar_t= 1")})
        , evaluator(h.dir.path(), 1)
    {
    }

    // The Evaluator runs in mode 1 and has sent its parameters: the polar
    // plot and the diagram buttons are shown.
    void SetUp() override
    {
        ASSERT_TRUE(evaluator.link()) << "socat is needed (scripts/setup installs it)";
        ASSERT_TRUE(h.make().start_up());
        h.window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&h.window()));
        ASSERT_TRUE(evaluator.start_sim(kQuietEvaluator));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return h.m().sensors[0].params_valid && control<QAbstractButton>("Cmd_diagramm_1")->isVisible(); },
            kLinkWaitMs));
    }

    template <class W>
    W* control(const char* name)
    {
        auto* found = h.window().findChild<W*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // The Evaluator goes on with a main alarm.
    void raise_main_alarm()
    {
        evaluator.end_sim();
        ASSERT_TRUE(evaluator.start_sim(kMainAlarm));
    }

    bool alarm_window_shown() const { return h.run->alerts().window() && h.run->alerts().window()->isVisible(); }

    program_harness h;
    evaluator_link evaluator;
};

TEST_F(diagram_windows_run, bar_diagrams_fill_with_the_next_profiles_and_are_hidden_before_the_alarm_window)
{
    control<QAbstractButton>("Cmd_diagramm_1")->click();
    control<QAbstractButton>("Cmd_diagramm2_1")->click();
    bar_window* speed = control<bar_window>("frmbarpic");
    bar_window* thermo = control<bar_window>("Frmbarpic2");
    ASSERT_TRUE(speed && thermo);
    for (bar_window* w : {speed, thermo}) {
        EXPECT_TRUE(w->isVisible());
        for (const bar_channel& c : w->chart()->model().channels)
            EXPECT_TRUE(c.points.empty()) << "no profile of the sensor since the window opened";
    }

    const auto filled = [](const bar_window* w) {
        for (const bar_channel& c : w->chart()->model().channels)
            if (c.points.size() != std::size_t(kCylinders))
                return false;
        return true;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return filled(speed) && filled(thermo); }, kLinkWaitMs));

    // What the bars stand for: the sensor's tables as the last profiles gave them.
    const cylinder_table& r = h.m().diagram_cylinders[0];
    const auto& speed_bars = speed->chart()->model().channels;
    const auto& thermo_bars = thermo->chart()->model().channels;
    for (int k = 0; k < kCylinders; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(speed_bars[0].points[k].x, k + 1);
        EXPECT_EQ(speed_bars[0].points[k].y, r.cylinder_speed[k]);
        EXPECT_EQ(speed_bars[1].points[k].y, r.cylinder_speed_diff[k]);
        EXPECT_EQ(thermo_bars[0].points[k].y, r.cylinder_thermo[k]);
        EXPECT_EQ(thermo_bars[1].points[k].y, r.cylinder_thermo_diff[k]);
        // the engine's 750 rpm; each cylinder a little faster while it fires
        EXPECT_NEAR(r.cylinder_speed[k], 750, 20);
        EXPECT_GT(r.cylinder_speed_diff[k], 0);
        EXPECT_LT(r.cylinder_speed_diff[k], 20);
        // its 20 % of the alarm level, above the cycle's mean
        EXPECT_NEAR(r.cylinder_thermo[k], 20, 8);
        EXPECT_GT(r.cylinder_thermo_diff[k], 0);
    }
    EXPECT_EQ(speed->windowTitle(), QStringLiteral("Speed difference diagram Main engine"));
    keep_screenshot(*speed, QStringLiteral("bar-diagram.png"));
    keep_screenshot(*thermo, QStringLiteral("thermosignal-bar-diagram.png"));

    raise_main_alarm();
    ASSERT_TRUE(QTest::qWaitFor([&] { return alarm_window_shown(); }, kLinkWaitMs));
    EXPECT_FALSE(speed->isVisible());
    EXPECT_FALSE(thermo->isVisible());
    // still loaded, still selected: shown again by the next click
    EXPECT_TRUE(h.windows().barpic_open);
    EXPECT_TRUE(h.windows().barpic2_open);
    EXPECT_EQ(h.windows().barpic_sensor, 1);
    EXPECT_EQ(h.windows().barpic2_sensor, 1);
}

TEST_F(diagram_windows_run, polar_plot_click_shows_the_cycle_in_the_detailed_display_until_the_alarm_window_hides_it)
{
    QString caption;
    bool drawn = false;
    bool hidden = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<detail_diagram_window*>(QApplication::activeModalWidget());
        if (!d) {
            ADD_FAILURE() << "the detailed display is not the modal window";
            return;
        }
        caption = d->windowTitle();
        // A profile of each kind for the window (nothing else selects the
        // sensor): the cylinders named, both relative curves and the
        // percentage curve drawn.
        const profile none{};
        drawn = QTest::qWaitFor([&] { return h.m().diag_thermo_profile != none && h.m().diag_speed_profile != none; },
                                kLinkWaitMs);
        EXPECT_TRUE(d->labels().polar_cylinder_labels[kCylinders - 1].visible);
        for (const std::uint32_t colour : {detail_colour::red, detail_colour::blue, detail_colour::yellow})
            EXPECT_TRUE(has_colour(d->picture(), colour)) << colour;
        keep_screenshot(*d, QStringLiteral("detailed-display.png"));
        raise_main_alarm();
        hidden = QTest::qWaitFor([&] { return !d->isVisible(); }, kLinkWaitMs);
        if (!hidden)
            d->close();
    });
    QTest::mouseClick(control<QWidget>("XYplot1"), Qt::LeftButton);

    EXPECT_EQ(caption, QStringLiteral("Detailed Display Main engine"));
    EXPECT_TRUE(drawn);
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(alarm_window_shown());
    // hidden, not closed: still loaded with its selection
    EXPECT_EQ(h.windows().detail_sensor, 1);
    EXPECT_TRUE(h.windows().detail_open);
    EXPECT_NE(h.window().findChild<detail_diagram_window*>(), nullptr);
}

} // namespace
