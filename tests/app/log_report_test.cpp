// A sensor's log that cannot be opened is reported to the operator once, in
// the status text and the all-events file, and again once it is written.

#include "app/evaluator_link.h"
#include "app/program_harness.h"
#include "recording/log_writer.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace vesk;
using namespace vesk::test;

namespace {

// A file stands where the log folder should be made.
TEST(log_report, log_folder_that_cannot_be_made_is_reported_once_and_its_recovery_too)
{
    program_harness h({QStringLiteral("max_sensors= 1"), QStringLiteral("comport 1= 1"),
                       QStringLiteral("location 1=Engine1"), QStringLiteral("logpath 1={dir}/plain/"),
                       QStringLiteral("autostart=1"), QStringLiteral("eventfile_ena= 1")});
    evaluator_link sim(h.dir.path(), 1);
    ASSERT_TRUE(sim.start_sim_on_own_pty(kQuietEvaluator + kWithoutProfiles)) << sim.sim_output().toStdString();
    QFile plain(h.dir.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    program& run = h.make();
    ASSERT_TRUE(run.start_up());

    const QString log = h.dir.filePath(QStringLiteral("plain/Engine1/20260102Ov_Engine1.xlg"));
    const QString failed = QStringLiteral("Sensor 1 log failed: ") + log + QStringLiteral(" (Not a directory)");
    main_window& w = h.window();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.status_text().contains(failed); }, kLinkWaitMs))
        << w.status_text().toStdString();
    EXPECT_TRUE(w.status_text().contains(h.clk.date_text() + u' ' + h.clk.time_text() + u' ' + failed +
                                         QStringLiteral("\r\n")));
    EXPECT_EQ(h.event_lines().count(h.event_line(failed)), 1);

    // The file makes way; the next try, some seconds on, makes the folder and
    // opens the log, which has recovered once it has taken lines for a while.
    ASSERT_TRUE(plain.remove());
    h.clk.advance_seconds(5);
    const QString resumed = QStringLiteral("Sensor 1 log resumed: ") + log;
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !lines_starting(log, QStringLiteral("<REC1> ")).isEmpty(); }, kLinkWaitMs));
    EXPECT_FALSE(w.status_text().contains(resumed));
    h.clk.advance_seconds(log_writer::kRecoverySeconds);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.status_text().contains(resumed); }, kLinkWaitMs));
    EXPECT_TRUE(w.status_text().contains(h.clk.date_text() + u' ' + h.clk.time_text() + u' ' + resumed +
                                         QStringLiteral("\r\n")));
    EXPECT_EQ(h.event_lines().count(h.event_line(resumed)), 1);
    EXPECT_EQ(w.status_text().count(failed), 1);
    EXPECT_EQ(h.event_lines().filter(QStringLiteral("Sensor 1 log")).size(), 2);
    EXPECT_TRUE(h.boxes.texts.isEmpty());
}

} // namespace
