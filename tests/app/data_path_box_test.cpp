// A box that a frame raises (the all-events file's error) is shown after the
// receive handler has returned: while the operator has it on the screen,
// every port is read as its bytes come and every frame is logged with its
// own time.

#include "app/evaluator_link.h"
#include "app/program_harness.h"

#include <QDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace vesk;
using namespace vesk::test;

namespace {

const QString kEventFileBox = QStringLiteral("Directory for Eventfile doesn't exist, start setup Installation !");

int records_at(const QString& log, const QString& time)
{
    return int(lines_starting(log, QStringLiteral("<REC1> ") + time + u' ').size());
}

TEST(data_path_box, frames_of_every_sensor_are_logged_in_their_time_while_the_event_file_box_is_up)
{
    program_harness h(two_evaluator_settings(QStringLiteral("{dir}"), QString()));
    evaluator_link quiet(h.dir.path(), 1);
    evaluator_link alarming(h.dir.path(), 2);
    // Sensor 2's main alarm rises and falls every few seconds: event lines from its frames.
    const QStringList quick = kQuietEvaluator + kWithoutProfiles;
    ASSERT_TRUE(quiet.start_sim_on_own_pty(quick)) << quiet.sim_output().toStdString();
    ASSERT_TRUE(
        alarming.start_sim_on_own_pty(quick + QStringList{QStringLiteral("--alarm-every"), QStringLiteral("4")}))
        << alarming.sim_output().toStdString();

    program& run = h.make();
    const QString event_folder = h.dir.filePath(QStringLiteral("events"));
    ASSERT_TRUE(QDir().mkpath(event_folder));
    ASSERT_TRUE(run.settings().write_ini(QStringLiteral("evtpath"), event_folder + u'/'));
    ASSERT_TRUE(run.start_up());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return run.logs().is_open(0) && run.logs().is_open(1) &&
                   records_at(run.logs().open_path(0), h.clk.time_text()) > 0 &&
                   records_at(run.logs().open_path(1), h.clk.time_text()) > 0;
        },
        kLinkWaitMs));
    const QString logs[] = {run.logs().open_path(0), run.logs().open_path(1)};
    ASSERT_TRUE(h.boxes.texts.isEmpty()) << h.boxes.texts.join('\n').toStdString();

    // The folder goes; the operator keeps the box up until both sensors have
    // logged frames stamped with the time it was shown.
    const QString while_up = QStringLiteral("03:10:00");
    const QString after_ok = QStringLiteral("03:20:00");
    qint64 most_waiting = 0;
    bool both_logged = false;
    h.boxes.while_shown = [&] {
        h.clk.set(QDateTime(h.clk.now().date(), QTime::fromString(while_up)));
        both_logged = QTest::qWaitFor(
            [&] {
                for (int i = 0; i < 2; ++i)
                    most_waiting = std::max(most_waiting, run.ports().line(i).bytes_available());
                return records_at(logs[0], while_up) >= 3 && records_at(logs[1], while_up) >= 3;
            },
            kLinkWaitMs);
        h.clk.set(QDateTime(h.clk.now().date(), QTime::fromString(after_ok)));
    };
    ASSERT_TRUE(QDir(event_folder).removeRecursively());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !h.boxes.texts.isEmpty(); }, kLinkWaitMs));

    EXPECT_TRUE(both_logged) << "REC1 lines while the box was up: " << records_at(logs[0], while_up) << " and "
                             << records_at(logs[1], while_up);
    EXPECT_LT(most_waiting, 4096) << "bytes left unread in a port while the box was up";
    EXPECT_EQ(h.boxes.texts, QStringList{kEventFileBox});
    EXPECT_EQ(h.boxes.titles, QStringList{QStringLiteral("Vesk-Logger_4")});

    // After OK the frames go on being logged, and no second box comes.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return records_at(logs[0], after_ok) >= 2 && records_at(logs[1], after_ok) >= 2; }, kLinkWaitMs));
    EXPECT_EQ(h.boxes.texts.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(event_folder));
}

} // namespace
