// The automatic start has nobody at the console: a port that is missing or
// refused shows its box without holding anything back, its channel runs on
// and logs once the port can be opened, and the other channels and the
// Modbus export start meanwhile. The operator's own start stops at such a
// port, as it always has. Either way the status bar says why.

#include "app/evaluator_link.h"
#include "app/program_harness.h"
#include "support/held_terminal.h"
#include "support/modbus_server_process.h"

#include <QAction>
#include <QLabel>
#include <QStatusBar>

#include <gtest/gtest.h>

#include <chrono>

using namespace vesk;
using namespace vesk::test;

namespace {

const QStringList kQuick = kQuietEvaluator + kWithoutProfiles;
const QString kPortBox1 = QStringLiteral("no Comport configurated for sensor nr. 1");

bool has_record(program& run, int sensor)
{
    return run.logs().is_open(sensor) &&
           !lines_starting(run.logs().open_path(sensor), QStringLiteral("<REC1> ")).isEmpty();
}

QString status_panel(main_window& w) { return w.status_bar()->findChild<QLabel*>()->text(); }

TEST(unattended_start, a_missing_port_holds_back_neither_the_other_channels_nor_the_modbus_export)
{
    modbus_server_process server;
    ASSERT_GT(server.port(), 0) << "the libmodbus test server did not start";
    // Sensor 1's COM1 has no device at all; sensor 2's Evaluator is there.
    program_harness h(two_evaluator_settings(QStringLiteral("{dir}"), QString()) +
                      QStringList{QStringLiteral("IPAdr=127.0.0.1"), QStringLiteral("IPport= ") + server.port_text(),
                                  QStringLiteral("IPAutoC= 1"), QStringLiteral("IPRefresh= 2"),
                                  QStringLiteral("IPenaTRS= 1"), QStringLiteral("IPsysstat= 1")});
    h.modbus_timing = {std::chrono::seconds(20), std::chrono::seconds(20), std::chrono::seconds(40)};
    evaluator_link second(h.dir.path(), 2);
    ASSERT_TRUE(second.start_sim_on_own_pty(kQuick)) << second.sim_output().toStdString();
    program& run = h.make();

    bool starting = true;
    bool held_the_start_up = false;
    bool block_while_up = false;
    bool logged_while_up = false;
    h.boxes.while_shown = [&] {
        held_the_start_up = starting;
        if (starting)
            return;
        block_while_up = QTest::qWaitFor([&] { return !server.requests().isEmpty(); }, kLinkWaitMs);
        logged_while_up = QTest::qWaitFor([&] { return has_record(run, 1); }, kLinkWaitMs);
    };
    ASSERT_TRUE(run.start_up());
    starting = false;
    EXPECT_FALSE(held_the_start_up) << "the box was up before the start-up had ended";
    EXPECT_TRUE(h.m().channel_running[0]) << "sensor 1 waits for its port";
    EXPECT_TRUE(h.m().channel_running[1]);
    EXPECT_TRUE(run.ports().reopening(0));
    EXPECT_EQ(h.window().start_channel_item(0)->text(), QStringLiteral("Stop channel 1"));

    ASSERT_TRUE(QTest::qWaitFor([&] { return !h.boxes.texts.isEmpty(); }, kLinkWaitMs));
    EXPECT_EQ(h.boxes.texts, QStringList{kPortBox1});
    EXPECT_TRUE(block_while_up) << "the first Modbus block went out while the box was unanswered";
    EXPECT_TRUE(logged_while_up) << "sensor 2 logged while the box was unanswered";
    EXPECT_TRUE(h.m().channel_running[0]);
}

// The bridge to sensor 1's Evaluator makes ports/COM1 only after the logger
// has started, as a late USB adapter does.
TEST(unattended_start, a_port_that_appears_after_the_start_is_opened_and_logged)
{
    program_harness h(one_evaluator_settings(QStringLiteral("{dir}")));
    program& run = h.make();
    ASSERT_TRUE(run.start_up());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !h.boxes.texts.isEmpty(); }, kLinkWaitMs));
    EXPECT_EQ(h.boxes.texts, QStringList{kPortBox1});
    ASSERT_TRUE(h.m().channel_running[0]);
    EXPECT_FALSE(run.ports().line(0).is_open());

    evaluator_link late(h.dir.path(), 1);
    ASSERT_TRUE(late.start_sim_on_own_pty(kQuick)) << late.sim_output().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return has_record(run, 0); }, kLinkWaitMs)) << "its records reach the log";
    EXPECT_EQ(run.ports().line(0).device(), h.dir.filePath(QStringLiteral("ports/COM1")));
    EXPECT_FALSE(run.ports().reopening(0));
    EXPECT_EQ(h.boxes.texts.size(), 1);
}

// Another program holds sensor 1's device. Started from the menu: the box,
// the reason in the status bar while it is up, sensor 1 stopped and sensor 2
// not started.
TEST(unattended_start, the_operators_start_stops_at_a_refused_port_and_the_status_bar_says_why)
{
    held_terminal held;
    ASSERT_TRUE(held.held()) << "no pseudo-terminal to hold";
    QStringList settings = two_evaluator_settings(QStringLiteral("{dir}"), QString());
    settings.replaceInStrings(QStringLiteral("autostart=1"), QStringLiteral("autostart=0"));
    program_harness h(settings);
    const QString com1 = h.dir.filePath(QStringLiteral("ports/COM1"));
    ASSERT_TRUE(QDir(h.dir.path()).mkpath(QStringLiteral("ports")));
    ASSERT_TRUE(QFile::link(held.device(), com1));
    program& run = h.make();
    ASSERT_TRUE(run.start_up());

    QString shown_with_box;
    h.boxes.while_shown = [&] { shown_with_box = status_panel(h.window()); };
    h.window().menu_item(QStringLiteral("startstop"))->trigger();

    EXPECT_EQ(h.boxes.texts, QStringList{kPortBox1});
    QStringList expected;
    for (const QString& reason : held_terminal::refusals())
        expected << reason + QStringLiteral(": ") + com1;
    EXPECT_TRUE(expected.contains(shown_with_box)) << shown_with_box.toStdString();
    EXPECT_FALSE(h.m().channel_running[0]);
    EXPECT_FALSE(h.m().channel_running[1]) << "no further channel is started";
    EXPECT_FALSE(run.ports().reopening(0));
    EXPECT_FALSE(run.ports().line(1).is_open());
}

} // namespace
