// An operator's account, not root, stops and starts a channel on a
// pseudo-terminal, restarts an alarm-inhibit time through the stopped line,
// and ends and starts the program, while the Evaluator's end stays open.
//
// A line is opened with TIOCEXCL. The kernel keeps that mark on a pseudo-
// terminal after the close for as long as its other end is open, and a later
// open by any uid other than root's fails with EBUSY; root passes the mark.
// So these cases run as the user nobody when the tests run as root.

#include "app/evaluator_link.h"
#include "app/logger_process.h"
#include "app/program_harness.h"
#include "support/ordinary_user_run.h"
#include "ui/dialogs/inhibit_restart_dialog.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

using namespace vesk;
using namespace vesk::test;

namespace {

const QStringList kQuickVerbose = kQuietEvaluator + kWithoutProfiles + QStringList{QStringLiteral("--verbose")};

TEST(ordinary_user_port, a_channel_stopped_and_started_and_a_restart_command_between_find_the_port_free)
{
    if (ran_as_ordinary_user())
        return;
    program_harness h(one_evaluator_settings(QStringLiteral("{dir}")));
    evaluator_link sim(h.dir.path(), 1);
    ASSERT_TRUE(sim.start_sim_on_own_pty(kQuickVerbose)) << sim.sim_output().toStdString();
    program& run = h.make();
    ASSERT_TRUE(run.start_up());
    main_window& w = run.window();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return run.logs().is_open(0) && records_since_restart(run.logs().open_path(0)) > 0; }, kLinkWaitMs));
    const QString log = run.logs().open_path(0);
    serial_line& line = run.ports().line(0);

    stop_channel(w, 0);
    ASSERT_FALSE(line.is_open());
    w.start_channel_item(0)->trigger();
    ASSERT_TRUE(line.is_open()) << "started again: " << line.error_text().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return records_since_restart(log) > 0; }, kLinkWaitMs)) << "logs again";

    // The restart window opens the stopped channel's port for the one command.
    stop_channel(w, 0);
    drive_modal<inhibit_restart_dialog>([&] { emit w.restart_alarm_inhibit(0); },
                                        [](inhibit_restart_dialog& d) { d.restart_button()->click(); });
    EXPECT_FALSE(line.is_open());
    ASSERT_EQ(h.event_lines().filter(QStringLiteral(";ZEQ Engine1 ## Restart Alarm Inhibit Time")).size(), 1)
        << h.boxes.texts.join('\n').toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return sim.sim_output().contains("alarm-inhibit time restarted"); }, kLinkWaitMs))
        << sim.sim_output().toStdString();

    w.start_channel_item(0)->trigger();
    ASSERT_TRUE(line.is_open()) << "started after the command: " << line.error_text().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return records_since_restart(log) > 0; }, kLinkWaitMs)) << "logs again";
    EXPECT_TRUE(h.boxes.texts.isEmpty()) << h.boxes.texts.join('\n').toStdString();
}

// Measurements in the sensor's logs, whichever day's files they are in.
int records_in(const QString& folder)
{
    int count = 0;
    for (const QString& log : QDir(folder).entryList({QStringLiteral("*.xlg")}, QDir::Files))
        count += int(lines_starting(QDir(folder).filePath(log), QStringLiteral("<REC1> ")).size());
    return count;
}

// The end of the process closes the port without the program.
TEST(ordinary_user_port, a_program_ended_and_started_again_opens_its_port)
{
    if (ran_as_ordinary_user())
        return;
#ifndef VESK_LOGGER
    GTEST_SKIP() << "built without the program";
#endif
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path();
    write_settings_file(folder, one_evaluator_settings(folder));
    evaluator_link sim(folder, 1);
    ASSERT_TRUE(sim.start_sim_on_own_pty(kQuickVerbose)) << sim.sim_output().toStdString();
    const QString logs = dir.filePath(QStringLiteral("Engine1"));
    const QString events = dir.filePath(QStringLiteral("QX_all_events.txt"));

    int records_before = 0;
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        QProcess logger;
        ASSERT_TRUE(start_logger(logger, folder));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return lines_starting(events, QStringLiteral("##;"))
                               .filter(QStringLiteral(";ZEQ Engine1 ## Measure started "))
                               .size() == start &&
                       records_in(logs) > records_before;
            },
            kLinkWaitMs))
            << file_text(events).toStdString();
        records_before = records_in(logs);
        ASSERT_EQ(::kill(static_cast<pid_t>(logger.processId()), SIGTERM), 0);
        EXPECT_TRUE(logger.waitForFinished(kLinkWaitMs));
        EXPECT_EQ(logger.exitCode(), 0);
        stop_process(logger);
        ASSERT_TRUE(sim.sim_running()) << "the Evaluator's end stays open";
    }
}

} // namespace
