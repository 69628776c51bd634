#include "platform/interval_timer.h"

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

TEST(interval_timer, enabling_a_running_timer_keeps_its_countdown_a_new_interval_restarts_it)
{
    interval_timer t;
    t.set_interval(10000);
    t.set_enabled(true);
    QTest::qWait(60);
    t.set_enabled(true);
    EXPECT_LE(t.remaining_ms(), 9960);
    t.set_interval(10000);
    EXPECT_GT(t.remaining_ms(), 9960);
}
