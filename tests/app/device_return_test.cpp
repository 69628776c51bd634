// A started channel whose device goes away (an adapter unplugged, here a
// pseudo-terminal that vanishes) and comes back under the same name is
// reopened by itself, and logs again; stopping the channel ends the tries.
// A ports/ link left dangling or removed meanwhile is waited for.

#include "app/evaluator_link.h"
#include "app/program_harness.h"
#include "support/named_rows.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

#include <gtest/gtest.h>

using namespace vesk;
using namespace vesk::test;

namespace {

const QStringList kQuick = kQuietEvaluator + kWithoutProfiles;

// Sensor 1's log is open and holds a measurement.
bool wait_for_first_record(program& run)
{
    return QTest::qWaitFor(
        [&] {
            return run.logs().is_open(0) &&
                   !lines_starting(run.logs().open_path(0), QStringLiteral("<REC1> ")).isEmpty();
        },
        kLinkWaitMs);
}

TEST(device_return, a_vanished_port_is_reopened_when_it_is_back_and_logging_resumes)
{
    program_harness h(one_evaluator_settings(QStringLiteral("{dir}")));
    auto sim = std::make_unique<evaluator_link>(h.dir.path(), 1);
    ASSERT_TRUE(sim->start_sim_on_own_pty(kQuick)) << sim->sim_output().toStdString();

    program& run = h.make();
    ASSERT_TRUE(run.start_up());
    ASSERT_TRUE(wait_for_first_record(run));
    const QString log = run.logs().open_path(0);

    // The device goes: its link and its pseudo-terminal.
    const QString away = QStringLiteral("03:10:00");
    h.clk.set(QDateTime(h.clk.now().date(), QTime::fromString(away)));
    sim->end_sim();
    sim.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !run.ports().line(0).is_open(); }, kLinkWaitMs));
    EXPECT_TRUE(run.ports().reopening(0));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !h.m().sensors[0].connected; }, kLinkWaitMs))
        << "the watchdog reports the loss";

    // It comes back under the same name: a new pseudo-terminal linked as ports/COM1.
    const QString back = QStringLiteral("03:20:00");
    h.clk.set(QDateTime(h.clk.now().date(), QTime::fromString(back)));
    evaluator_link returned(h.dir.path(), 1);
    ASSERT_TRUE(returned.start_sim_on_own_pty(kQuick)) << returned.sim_output().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !lines_starting(log, QStringLiteral("<REC1> ") + back + u' ').isEmpty(); },
                                kLinkWaitMs))
        << "logging resumes in the same log";
    EXPECT_TRUE(run.ports().line(0).is_open());
    EXPECT_FALSE(run.ports().reopening(0));
    const QString status = h.window().status_text();
    EXPECT_TRUE(status.contains(h.clk.date_text() + u' ' + away + QStringLiteral(" Evaluator 1 not connected\r\n")))
        << status.toStdString();
    EXPECT_TRUE(status.contains(h.clk.date_text() + u' ' + back + QStringLiteral(" Evaluator 1 connected\r\n")))
        << status.toStdString();
    EXPECT_EQ(h.window().start_channel_item(0)->text(), QStringLiteral("Stop channel 1"));
    EXPECT_TRUE(h.boxes.texts.isEmpty()) << h.boxes.texts.join('\n').toStdString();

    // Gone again, then the channel is stopped: no more tries.
    returned.end_sim();
    ASSERT_TRUE(QTest::qWaitFor([&] { return run.ports().reopening(0); }, kLinkWaitMs));
    stop_channel(h.window(), 0);
    EXPECT_FALSE(h.m().channel_running[0]);
    EXPECT_FALSE(run.ports().reopening(0));
    EXPECT_FALSE(run.ports().line(0).is_open());
}

// How COM1's link goes away with its device.
struct link_loss {
    const char* name;
    // ports/COM1 leads to the adapter's stable name, which goes with the
    // adapter: the link dangles. Otherwise a serial bridge made ports/COM1
    // itself and removes it when it ends, as a restarted bridge does.
    bool through_adapter;
    friend void PrintTo(const link_loss& c, std::ostream* os) { *os << c.name; }
};

class device_return_link : public ::testing::TestWithParam<link_loss> {};

// COM1 stays that link, dangling or gone; the machine's own ttyS0, which
// would be COM1 without it, is never opened in its place.
TEST_P(device_return_link, is_waited_for_and_nothing_else_is_opened_meanwhile)
{
    const bool through_adapter = GetParam().through_adapter;
    program_harness h(one_evaluator_settings(QStringLiteral("{dir}")));
    const QString adapter = h.dir.filePath(QStringLiteral("by-id/adapter"));
    const QString com1 = h.dir.filePath(QStringLiteral("ports/COM1"));
    auto bridge = [&] {
        return through_adapter ? std::make_unique<evaluator_link>(adapter)
                               : std::make_unique<evaluator_link>(h.dir.path(), 1);
    };
    if (through_adapter) {
        ASSERT_TRUE(QDir(h.dir.path()).mkpath(QStringLiteral("ports")));
        ASSERT_TRUE(QFile::link(adapter, com1));
    }
    auto sim = bridge();
    ASSERT_TRUE(sim->start_sim_on_own_pty(kQuick)) << sim->sim_output().toStdString();
    // A machine UART with an Evaluator of its own on it.
    evaluator_link uart(h.dir.filePath(QStringLiteral("dev/ttyS0")));
    ASSERT_TRUE(uart.start_sim_on_own_pty(kAlarmedEvaluator)) << uart.sim_output().toStdString();

    program& run = h.make(h.dir.filePath(QStringLiteral("dev")));
    ASSERT_TRUE(run.start_up());
    ASSERT_TRUE(wait_for_first_record(run));
    const QString log = run.logs().open_path(0);
    serial_line& line = run.ports().line(0);
    EXPECT_EQ(line.device(), com1);

    const QString away = QStringLiteral("03:10:00");
    h.clk.set(QDateTime(h.clk.now().date(), QTime::fromString(away)));
    sim->end_sim();
    sim.reset();
    ASSERT_FALSE(QFileInfo(com1).exists());
    ASSERT_EQ(QFileInfo(com1).isSymLink(), through_adapter);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !line.is_open(); }, kLinkWaitMs));
    // Until the first try to reopen has failed or opened something.
    ASSERT_TRUE(QTest::qWaitFor([&] { return line.is_open() || !line.error_text().isEmpty(); }, kLinkWaitMs));
    EXPECT_FALSE(line.is_open()) << "opened in the link's place: " << line.device().toStdString();
    EXPECT_TRUE(run.ports().reopening(0));

    const QString back = QStringLiteral("03:20:00");
    h.clk.set(QDateTime(h.clk.now().date(), QTime::fromString(back)));
    auto returned = bridge();
    ASSERT_TRUE(returned->start_sim_on_own_pty(kQuick)) << returned->sim_output().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !lines_starting(log, QStringLiteral("<REC1> ") + back + u' ').isEmpty(); },
                                kLinkWaitMs))
        << "logging resumes in the same log";
    EXPECT_EQ(line.device(), com1);
    EXPECT_FALSE(run.ports().reopening(0));
    EXPECT_TRUE(lines_starting(log, QStringLiteral("<REC1> ") + away + u' ').isEmpty()) << "nothing logged while away";
    EXPECT_TRUE(h.boxes.texts.isEmpty()) << h.boxes.texts.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(links, device_return_link,
                         ::testing::Values(link_loss{"dangling", true}, link_loss{"removed", false}), row_name());

} // namespace
