#include "platform/interval_timer.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace vesk;

TEST(interval_timer, ticks_only_when_enabled_with_a_positive_interval)
{
    interval_timer t;
    QSignalSpy ticks(&t, &interval_timer::timeout);
    t.set_enabled(true);
    EXPECT_FALSE(t.ticking()) << "interval 0 means stopped";
    t.set_interval(-5);
    EXPECT_FALSE(t.ticking());
    t.set_interval(5);
    EXPECT_TRUE(t.ticking());
    EXPECT_TRUE(ticks.wait(2000));
    t.set_enabled(false);
    EXPECT_FALSE(t.ticking());
}

// Checked against the clock's own direction, not against a margin: a countdown
// that was kept can only have gone down, and a restarted one is at least the
// full interval minus the time since just before the restart.
TEST(interval_timer, enabling_a_running_timer_keeps_its_countdown_a_new_interval_restarts_it)
{
    constexpr int kInterval = 10000;
    interval_timer t;
    t.set_interval(kInterval);
    t.set_enabled(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.remaining_ms() < kInterval - 50; }, 5000));

    const int before = t.remaining_ms();
    t.set_enabled(true);
    EXPECT_LE(t.remaining_ms(), before) << "the countdown went on";

    QElapsedTimer since;
    since.start();
    t.set_interval(kInterval);
    const int restarted = t.remaining_ms();
    EXPECT_GE(restarted, kInterval - since.elapsed() - 1) << "the countdown started over";
}
