/*
 * Tests the program's start-up through program_harness, which builds the program from settings
 * lines and records its message boxes, event-file lines, end calls and a simulated screen size.
 * Each test fills the harness, calls make() and then start_up(), and inspects the main window's
 * panels, menu items, status bar and title together with the shared model in h.m(). Harness inputs
 * such as the screen size and the answer given to boxes are set before make(). The cases cover
 * panels for configured and unused sensors, a settings key written twice, the screen-resolution
 * warning and its Cancel path, the Modbus cycle timer, and autostart with a port that cannot open.
 */
#include "app/program_harness.h"

#include "ui/controls/analog_display.h"
#include "ui/controls/bbggrr.h"
#include "ui/controls/strip_chart.h"
#include "ui/main/click_label.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace vesk;
using namespace vesk::test;

namespace {

// Two sensors with locations; th_dig_val 2 applies to sensor 2 only, so the two panels' thermo
// captions differ, and xy_tha=0 is checked below to hide chart channel 0.
const QStringList kTwoSensors{
    QStringLiteral("max_sensors= 2"),   QStringLiteral("location 1=Engine 1"), QStringLiteral("location 2=Hall B"),
    QStringLiteral("eventfile_ena= 1"), QStringLiteral("th_dig_val 2=2"),      QStringLiteral("xy_tmv=1"),
    QStringLiteral("xy_theff=1"),       QStringLiteral("xy_theff_AC=1"),       QStringLiteral("xy_tha=0"),
};

TEST(program_startup, two_configured_sensors_get_their_panels_the_others_show_not_installed)
{
    program_harness h(kTwoSensors);
    program& run = h.make();
    ASSERT_TRUE(run.start_up());
    main_window& w = run.window();

    // Captions join the 1-based sensor number and the location, while panel() and
    // start_channel_item() take the 0-based index.
    const QString captions[] = {QStringLiteral("1: Engine 1"), QStringLiteral("2: Hall B")};
    for (int i = 0; i < 2; ++i) {
        const panel_probe p = w.panel(i).probe();
        EXPECT_EQ(p.sensor_frame->title(), captions[i]);
        EXPECT_EQ(p.chart->title(), captions[i]);
        EXPECT_TRUE(p.sensor_frame->isEnabled());
        // A configured chart has six channels; channel 0 follows xy_tha and channel 3 is checked
        // as shown.
        EXPECT_EQ(p.chart->channel_count(), 6);
        EXPECT_FALSE(p.chart->channel_visible(0)) << "xy_tha 0 hides the thermosignal trace";
        EXPECT_TRUE(p.chart->channel_visible(3));
        EXPECT_FALSE(w.start_channel_item(i)->text().isEmpty());
        EXPECT_TRUE(w.start_channel_item(i)->isVisible());
        EXPECT_TRUE(h.m().sensors[i].connected);
    }
    EXPECT_EQ(w.panel(0).probe().thermo_caption->text(), QStringLiteral("Tsig %DCA"));
    EXPECT_EQ(w.panel(1).probe().thermo_caption->text(), QStringLiteral("Teff %DCA"))
        << "any th_dig_val but 0 shows Teff";
    EXPECT_EQ(w.panel(1).probe().thermo_digits->color(), colour_from_bbggrr(0xFF00FFu));

    // Panels 3 and 4 are beyond max_sensors, so their frames are disabled, their charts get no
    // channels and their start items are hidden.
    for (int i = 2; i < 4; ++i) {
        const panel_probe p = w.panel(i).probe();
        EXPECT_EQ(p.sensor_frame->title(), QStringLiteral("not installed"));
        EXPECT_EQ(p.chart->title(), QStringLiteral("not installed"));
        EXPECT_FALSE(p.sensor_frame->isEnabled());
        EXPECT_FALSE(p.message_frame->isEnabled());
        EXPECT_EQ(p.chart->channel_count(), 0);
        EXPECT_FALSE(w.start_channel_item(i)->isVisible());
    }
    // Every sensor record, used or not, ends the start-up with eva_mode 99, while a cancelled
    // start-up leaves it at 0.
    for (const sensor_rec& s : h.m().sensors)
        EXPECT_EQ(s.eva_mode, 99);
    EXPECT_EQ(w.windowTitle(), QStringLiteral(" Orlane / Vesk Data Logger  Version 2.10_4"));
    EXPECT_TRUE(h.boxes.texts.isEmpty());
    // Exactly one event line is written, so no port was opened and no measurement was logged.
    EXPECT_EQ(h.event_lines(), QStringList{h.event_line(QStringLiteral("Vesk Logger software started !"))});
    EXPECT_FALSE(h.m().logging_active) << "no autostart: no port is opened";
    EXPECT_DOUBLE_EQ(w.panel(3).probe().chart->x_axis_span(), 1.0 / 720)
        << "the first time span, also on unused charts";
}

// The later AutoStart=1 counts as a repeat of autostart, so key names match without regard to
// case; the first value, 0, is kept and the status bar reports the repeat.
TEST(program_startup, a_key_written_twice_shows_in_the_status_bar_that_the_first_entry_is_used)
{
    const struct {
        const char* name;
        QStringList settings;
        QString status_bar;
    } cases[] = {
        {"each_key_once", {QStringLiteral("autostart=0"), QStringLiteral("max_sensors= 1")}, QString()},
        {"appended_later",
         {QStringLiteral("autostart=0"), QStringLiteral("max_sensors= 1"), QStringLiteral("AutoStart=1")},
         QStringLiteral(
             R"(Settings file: key "autostart" in [Vesk-Logger_4] appears 2 times; the first entry is used)")},
    };
    // Each case builds its own harness, so neither settings nor boxes carry over from the previous
    // case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        program_harness h(c.settings);
        program& run = h.make();
        ASSERT_TRUE(run.start_up());
        // The message goes into the first QLabel under the status bar; with no repeated key its
        // text stays empty.
        const QLabel* panel = run.window().status_bar()->findChild<QLabel*>();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->text(), c.status_bar);
        EXPECT_FALSE(h.m().autostart) << "the first entry is the one used";
    }
}

// The limit is 1272 x 937: 1272 x 937 and 1280 x 1024 pass, while one dot less in either dimension
// (1271 or 936) brings up the warning.
TEST(program_startup, screen_check)
{
    struct screen_case {
        QSize size;
        bool warns;
    };
    const screen_case cases[] = {
        {{1272, 937}, false}, {{1280, 1024}, false}, {{1271, 1024}, true}, {{1280, 936}, true}, {{1024, 768}, true},
    };
    for (const screen_case& c : cases) {
        program_harness h({QStringLiteral("max_sensors= 1")});
        h.screen.size = c.size;
        program& run = h.make();
        // The harness answers boxes with OK by default, so even a warned start-up returns true.
        EXPECT_TRUE(run.start_up()) << "OK goes on with the start-up";
        main_window& w = run.window();
        ASSERT_EQ(h.boxes.texts.size(), c.warns ? 1 : 0) << c.size.width() << " x " << c.size.height();
        // The measured size is stored whether or not it warns.
        EXPECT_EQ(h.windows().screen_px_width, c.size.width());
        EXPECT_EQ(h.windows().screen_px_height, c.size.height());
        if (!c.warns)
            continue;
        EXPECT_EQ(h.boxes.titles[0], QStringLiteral("WARNING !"));
        EXPECT_EQ(h.boxes.buttons[0], box_buttons::ok_cancel);
        EXPECT_EQ(h.boxes.icons[0], box_icon::information);
        // With no location configured the caption is just the number, colon and blank, and it is
        // set only after the warning was answered.
        EXPECT_EQ(w.panel(0).probe().sensor_frame->title(), QStringLiteral("1: "))
            << "the panels are prepared after OK";
    }
}

TEST(program_startup, screen_warning_names_the_resolution_without_a_blank_before_dots)
{
    program_harness h({});
    h.screen.size = {1024, 768};
    h.make().start_up();
    ASSERT_EQ(h.boxes.texts.size(), 1);
    // The measured size runs straight into dots, lines end in CRLF, and the stated minimum, 1280 x
    // 1024, is higher than the limit the check applies.
    EXPECT_EQ(h.boxes.texts[0], QStringLiteral("Resolution is actual 1024 x 768dots\r\n"
                                               "Screen does not fulfil the minimum requirements !\r\n\r\n"
                                               "It must have at least 1280 x 1024 dots !"));
}

// Answering false stands for Cancel: start_up returns false, the end is requested once, and the
// event file gets both the started and the stopped line.
TEST(program_startup, cancel_on_the_screen_warning_writes_started_and_stopped_and_ends_before_the_panels)
{
    program_harness h({QStringLiteral("max_sensors= 2"), QStringLiteral("eventfile_ena= 1"),
                       QStringLiteral("autostart= 1"), QStringLiteral("location 1=Engine 1")});
    h.screen.size = {1024, 768};
    h.boxes.answer = false;
    program& run = h.make();
    main_window& w = run.window();

    EXPECT_FALSE(run.start_up());
    EXPECT_EQ(h.ends, 1);
    EXPECT_EQ(h.event_lines(), (QStringList{h.event_line(QStringLiteral("Vesk Logger software started !")),
                                            h.event_line(QStringLiteral("Vesk Data Logger software stopped !"))}));
    EXPECT_EQ(w.panel(0).probe().chart->channel_count(), 0) << "no panel is prepared";
    // The frame keeps its unprepared title Sensor 1, and the window title stays empty because the
    // start-up never reached its end.
    EXPECT_EQ(w.panel(0).probe().sensor_frame->title(), QStringLiteral("Sensor 1"));
    EXPECT_EQ(h.m().sensors[0].eva_mode, 0);
    EXPECT_FALSE(h.m().logging_active) << "the autostart does not run";
    EXPECT_TRUE(w.windowTitle().isEmpty());
    EXPECT_EQ(h.boxes.texts.size(), 1) << "no port-failure box either";
}

// The timer is created enabled at 300 ms; start_up then maps IPRefresh 0 to 600, 1 to 450, and 2
// or 5 to 300, and IPAutoC 0 disables it.
TEST(program_startup, modbus_cycle_interval_and_switch)
{
    struct cycle_case {
        int refresh;
        int auto_connect;
        int interval;
        bool enabled;
    };
    const cycle_case cases[] = {
        {0, 1, 600, true}, {1, 1, 450, true}, {2, 1, 300, true}, {5, 1, 300, true}, {0, 0, 600, false},
    };
    for (const cycle_case& c : cases) {
        program_harness h(
            {QStringLiteral("IPRefresh=%1").arg(c.refresh), QStringLiteral("IPAutoC=%1").arg(c.auto_connect)});
        program& run = h.make();
        EXPECT_EQ(run.modbus_cycle_timer().interval(), 300) << "created at 300 ms";
        EXPECT_TRUE(run.modbus_cycle_timer().enabled());
        run.start_up();
        EXPECT_EQ(run.modbus_cycle_timer().interval(), c.interval) << "IPRefresh " << c.refresh;
        EXPECT_EQ(run.modbus_cycle_timer().enabled(), c.enabled) << "IPAutoC " << c.auto_connect;
    }
}

// With autostart and comport 1 set to 7 the start-up finishes without a box; channel 1 runs and
// waits for its port, and the box appears later, checked here for up to 60 seconds.
TEST(program_startup, autostart_with_a_port_that_cannot_open_shows_its_box_after_the_start_up_and_keeps_the_channel)
{
    program_harness h({QStringLiteral("max_sensors= 1"), QStringLiteral("autostart= 1"), QStringLiteral("comport 1= 7"),
                       QStringLiteral("location 1=Engine 1")});
    program& run = h.make();
    ASSERT_TRUE(run.start_up());
    main_window& w = run.window();
    EXPECT_TRUE(h.boxes.texts.isEmpty()) << "nobody may be there to answer it";
    EXPECT_EQ(w.windowTitle(), main_window::kTitle) << "the start-up has ended";
    EXPECT_TRUE(h.m().channel_running[0]);
    EXPECT_TRUE(run.ports().reopening(0)) << "the channel waits for its port";
    EXPECT_TRUE(w.status_text().endsWith(QStringLiteral(" ZEQ Engine 1 ## Measure started \r\n")))
        << w.status_text().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !h.boxes.texts.isEmpty(); }, 60000));
    EXPECT_EQ(h.boxes.texts, QStringList{QStringLiteral("no Comport configurated for sensor nr. 1")});
}

} // namespace
