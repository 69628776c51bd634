/*
 * Checks how link_watchdog reports a silent sensor and how frame_receiver ends that silence. Each
 * report zeroes the sensor's values and clears its displays, but only the first report evaluates
 * the loss. Any chunk, even one without a complete frame, marks the sensor connected and announces
 * it once with the clock's time. The timer test uses a 20 ms interval and checks that the watchdog
 * runs only while started and that each complete frame restarts it.
 */
#include "acquisition/frame_receiver.h"
#include "acquisition/link_watchdog.h"
#include "recording_link_hooks.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace vesk;
using namespace std::chrono_literals;

namespace {

struct watchdog_fixture : testing::Test {
    model m;
    recording_link_hooks hooks;
    manual_clock clk{QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7))};
    link_watchdog watchdog{m, hooks, hooks};
    frame_receiver receiver{m, hooks, hooks, watchdog, clk};

    watchdog_fixture() { m.sensors[1].connected = true; }
};

TEST_F(watchdog_fixture, each_tick_zeroes_the_values_and_clears_the_displays_but_reports_the_loss_once)
{
    for (int tick = 0; tick < 3; ++tick) {
        m.sensors[1].tsignal = 55;
        m.sensors[1].speed = 700;
        hooks.calls.clear();
        watchdog.report_silent_sensor(1);
        EXPECT_EQ(m.sensors[1].tsignal, 0);
        EXPECT_EQ(m.sensors[1].speed, 0);
        EXPECT_FALSE(m.sensors[1].connected);
        // Sensor index 1 appears as Sensor 2 in the panel text.
        QStringList expected{"panel Sensor 2 not connected", "polar 1", "displays 1", "leds 1"};
        if (tick == 0)
            expected.insert(1, "eval 1");
        EXPECT_EQ(hooks.calls, expected) << "tick " << tick;
    }
}

TEST_F(watchdog_fixture, a_chunk_without_a_complete_frame_ends_the_silence)
{
    watchdog.report_silent_sensor(1);
    hooks.calls.clear();
    receiver.receive_chunk(1, ":0180");
    EXPECT_TRUE(m.sensors[1].connected);
    EXPECT_EQ(hooks.calls,
              (QStringList{"status 03-04-2026 05:06:07 Evaluator 2 connected\r\n", "comment 1 Evaluator connected",
                           "event 03-04-2026;05:06:07;Evaluator 2 connected", "eval 1"}));
    hooks.calls.clear();
    receiver.receive_chunk(1, "7D04D5df\r\n");
    EXPECT_TRUE(hooks.calls.isEmpty()) << "connected already: nothing announced again";
    watchdog.report_silent_sensor(1);
    // The calls were cleared, so exactly one eval means the silence after reconnecting counts as a
    // new loss.
    EXPECT_EQ(hooks.count("eval"), 1) << "the next silence is reported again";
}

TEST(link_watchdog, ticks_at_its_interval_until_stopped_and_each_frame_restarts_it)
{
    model m;
    recording_link_hooks hooks;
    manual_clock clk;
    link_watchdog watchdog(m, hooks, hooks, 20ms);
    frame_receiver receiver(m, hooks, hooks, watchdog, clk);
    EXPECT_FALSE(watchdog.running(0)) << "idle until its channel starts";

    watchdog.start_timeout_timer(0);
    // Waits until two reports have come, with 10 s as the upper bound.
    EXPECT_TRUE(QTest::qWaitFor([&] { return hooks.count("panel Sensor 1") >= 2; }, 10000)) << "it repeats";
    watchdog.stop_timeout_timer(0);
    EXPECT_FALSE(watchdog.running(0));

    receiver.receive_chunk(0, ":00\r\n");
    EXPECT_TRUE(watchdog.running(0)) << "a complete frame restarts it";
    // Stopped again, so a running watchdog after the next chunk can only come from that chunk.
    watchdog.stop_timeout_timer(0);
    receiver.receive_chunk(0, ":00");
    EXPECT_FALSE(watchdog.running(0)) << "an incomplete one does not";
}

} // namespace
