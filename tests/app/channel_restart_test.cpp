// A channel of a running simulated Evaluator stopped and started again, as an
// operator does with "Stop channel 1" / "Start channel 1": the simulator goes
// on, the channel logs again, and nothing sent while it was stopped reaches
// the log.

#include "app/evaluator_link.h"
#include "app/program_harness.h"

#include <QAction>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace vesk;
using namespace vesk::test;

namespace {

// Long enough for the pseudo-terminal's buffer (some seconds of line data) to
// fill up, had the simulator written into the closed port.
constexpr int kStoppedMs = 6000;
constexpr int kCycles = 2;

// REC1 lines after the last "Measure Stopped" comment of the log.
int records_since_restart(const QString& log)
{
    const QStringList lines = file_text(log).split(QStringLiteral("\r\n"));
    int count = 0;
    for (const QString& line : lines) {
        if (line.startsWith(QStringLiteral("<!-- ")) && line.endsWith(QStringLiteral(" Measure Stopped -->")))
            count = 0;
        else if (line.startsWith(QStringLiteral("<REC1> ")))
            ++count;
    }
    return count;
}

// Value frames (the ones logged as REC1) that the simulator wrote whole since
// the port was last opened.
int value_frames_since_open(const QByteArray& sim_output)
{
    const qsizetype opened = sim_output.lastIndexOf("evaluator-sim: far end opened");
    return opened < 0 ? 0 : int(sim_output.mid(opened).count("\nTX :01"));
}

TEST(channel_restart, a_restarted_channel_logs_fresh_frames_only_and_its_simulator_lives_on)
{
    QStringList settings = two_evaluator_settings(QStringLiteral("{dir}"), QString());
    settings.replaceInStrings(QStringLiteral("max_sensors= 2"), QStringLiteral("max_sensors= 1"));
    program_harness h(settings);
    evaluator_link sim(h.dir.path(), 1);
    // Short cycles without profiles, so parameter frames (which open the log)
    // come every second or two.
    ASSERT_TRUE(sim.start_sim_on_own_pty(kQuietEvaluator + QStringList{QStringLiteral("--frames"),
                                                                       QStringLiteral("ident,param,status,value"),
                                                                       QStringLiteral("--verbose")}))
        << sim.sim_output().toStdString();

    program& run = h.make();
    ASSERT_TRUE(run.Form_Load());
    mainfrm& w = run.window();
    ASSERT_TRUE(h.boxes.texts.isEmpty()) << h.boxes.texts.join('\n').toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return run.logs().is_open(0) && records_since_restart(run.logs().open_path(0)) > 0; },
                                kLinkWaitMs));
    const QString log = run.logs().open_path(0);

    for (int cycle = 1; cycle <= kCycles; ++cycle) {
        SCOPED_TRACE(cycle);
        when_stop_dialog_opens([](stop_dialog& d) { d.CmdStop()->click(); });
        w.start_channel_item(0)->trigger();
        ASSERT_FALSE(run.ports().line(0).is_open());
        ASSERT_TRUE(QTest::qWaitFor([&] { return sim.sim_output().count("far end closed") == cycle; }, kLinkWaitMs))
            << sim.sim_output().toStdString();
        QTest::qWait(kStoppedMs);
        ASSERT_TRUE(sim.sim_running()) << sim.sim_output().toStdString();

        w.start_channel_item(0)->trigger();
        ASSERT_TRUE(run.ports().line(0).is_open());
        EXPECT_TRUE(QTest::qWaitFor([&] { return records_since_restart(log) >= 3; }, kLinkWaitMs))
            << "the channel logs again";
        EXPECT_TRUE(sim.sim_running()) << sim.sim_output().toStdString();
    }

    // Every record since the last start stands for a frame sent since then.
    sim.end_sim();
    EXPECT_LE(records_since_restart(log), value_frames_since_open(sim.sim_output())) << sim.sim_output().toStdString();
}

} // namespace
