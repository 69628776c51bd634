// A channel of a running simulated Evaluator stopped and started again, as an
// operator does with "Stop channel 1" / "Start channel 1": the simulator goes
// on, the channel logs again, and nothing sent while it was stopped reaches
// the log.

#include "app/evaluator_link.h"
#include "app/program_harness.h"

#include <QAction>

#include <gtest/gtest.h>

using namespace vesk;
using namespace vesk::test;

namespace {

// What the simulator drops while the channel is stopped before it is started
// again: more than its pseudo-terminal holds (about 20 KB), had it written
// into the closed port instead.
constexpr qsizetype kDroppedChars = 32 * 1024;
constexpr int kCycles = 2;

// Characters of the frames the simulator dropped since its far end last closed.
qsizetype chars_dropped_since_close(const QByteArray& sim_output)
{
    const qsizetype closed = sim_output.lastIndexOf("evaluator-sim: far end closed");
    if (closed < 0)
        return 0;
    qsizetype chars = 0;
    for (const QByteArray& line : sim_output.mid(closed).split('\n'))
        if (line.startsWith("DROP "))
            chars += line.size() - 5 + 2; // the frame with its CR LF
    return chars;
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
    program_harness h(one_evaluator_settings(QStringLiteral("{dir}")));
    evaluator_link sim(h.dir.path(), 1);
    // On a line ten times as fast as a real one: the stopped channel misses
    // kDroppedChars in about a second.
    ASSERT_TRUE(sim.start_sim_on_own_pty(
        kQuietEvaluator + kWithoutProfiles +
        QStringList{QStringLiteral("--rate"), QStringLiteral("38400"), QStringLiteral("--verbose")}))
        << sim.sim_output().toStdString();

    program& run = h.make();
    ASSERT_TRUE(run.start_up());
    main_window& w = run.window();
    ASSERT_TRUE(h.boxes.texts.isEmpty()) << h.boxes.texts.join('\n').toStdString();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return run.logs().is_open(0) && records_since_restart(run.logs().open_path(0)) > 0; }, kLinkWaitMs));
    const QString log = run.logs().open_path(0);

    for (int cycle = 1; cycle <= kCycles; ++cycle) {
        SCOPED_TRACE(cycle);
        stop_channel(w, 0);
        ASSERT_FALSE(run.ports().line(0).is_open());
        ASSERT_TRUE(QTest::qWaitFor([&] { return sim.sim_output().count("far end closed") == cycle; }, kLinkWaitMs))
            << sim.sim_output().toStdString();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return chars_dropped_since_close(sim.sim_output()) >= kDroppedChars; }, kLinkWaitMs))
            << chars_dropped_since_close(sim.sim_output()) << " chars dropped\n"
            << sim.sim_output().toStdString();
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
