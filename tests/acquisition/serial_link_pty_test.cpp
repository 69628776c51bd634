/*
 * Runs the serial link end to end against the Evaluator simulator over a socat pseudo-terminal
 * pair, so the real port_control, frame_receiver and link_watchdog handle real bytes. The fixture
 * links ports/COM7 to one end and gives the simulator the other. It builds the port map, port
 * control, watchdog and receiver in that order and attaches the receiver to the ports. A test
 * opens COM7 on channel 0, starts the simulator and then waits on the simulator's output or on the
 * decoded frames. The simulator's standard output, gathered in sim_output, tells which frames it
 * wrote and what it received.
 */
#include "acquisition/evaluator_commands.h"
#include "acquisition/frame_decoder.h"
#include "acquisition/frame_receiver.h"
#include "core/hex.h"
#include "decoder_test_support.h"
#include "recording_link_hooks.h"

#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace vesk;

namespace {

constexpr int kWaitMs = 30000; // generous: a loaded machine must not fail these

// Asks the process to end, and kills it only if it has not finished within five seconds.
void stop(QProcess& p)
{
    if (p.state() == QProcess::NotRunning)
        return;
    p.terminate();
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished(5000);
    }
}

// A working folder whose ports/COM7 is one end of a socat pseudo-terminal
// pair; the simulator writes to the other end, "sim".
struct pty_link_fixture : ::testing::Test {
    QTemporaryDir dir;
    QProcess socat;
    QProcess sim;
    // Filled as output arrives through readyReadStandardOutput, so tests poll it with qWaitFor
    // instead of reading it once.
    QByteArray sim_output;
    model m;
    recording_link_hooks hooks;
    manual_clock clk;
    std::unique_ptr<port_map> map;
    std::unique_ptr<port_control> ports;
    std::unique_ptr<link_watchdog> watchdog;
    std::unique_ptr<frame_receiver> receiver;
    // Holds only the frames the decoder hook saw for channel 0, in arrival order.
    QList<QByteArray> decoded;

    void SetUp() override
    {
#ifndef VESK_EVALUATOR_SIM
        // Without the simulator's path compiled in, every test here is skipped.
        GTEST_SKIP() << "built without the Evaluator simulator";
#else
        const QString socat_exe = QStandardPaths::findExecutable("socat");
        ASSERT_FALSE(socat_exe.isEmpty()) << "socat is needed (scripts/setup installs it)";
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath("ports");
        QDir(dir.path()).mkpath("dev");
        socat.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // raw and echo=0 keep the pseudo-terminals from translating or echoing bytes, which would
        // change the frames; link= gives each end a fixed path in the working folder.
        socat.start(socat_exe, {"-d", "-d", "pty,raw,echo=0,link=" + dir.filePath("ports/COM7"),
                                "pty,raw,echo=0,link=" + dir.filePath("sim")});
        ASSERT_TRUE(socat.waitForStarted(kWaitMs));
        // socat makes the links only after it has started, so the test waits until both exist
        // before any port is opened.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return QFileInfo::exists(dir.filePath("ports/COM7")) && QFileInfo::exists(dir.filePath("sim")); },
            kWaitMs));

        // The dev folder is empty, so COM7 is the only port this map can find.
        map = std::make_unique<port_map>(dir.path(), dir.filePath("dev"));
        ports = std::make_unique<port_control>(m, *map);
        watchdog = std::make_unique<link_watchdog>(m, hooks, hooks);
        receiver = std::make_unique<frame_receiver>(m, hooks, hooks, *watchdog, clk);
        receiver->attach(*ports);
        receiver->set_decoder([this](const QByteArray& frame, int sensor) {
            if (sensor == 0)
                decoded << frame;
        });
        QObject::connect(&sim, &QProcess::readyReadStandardOutput,
                         [this] { sim_output += sim.readAllStandardOutput(); });
#endif
    }

    void TearDown() override
    {
        // Channel 0 is closed before socat is stopped, while its device still exists.
        if (ports)
            ports->close_comport(0);
        stop(sim);
        stop(socat);
    }

    void start_sim(const QStringList& args)
    {
#ifdef VESK_EVALUATOR_SIM
        // The device end is passed as the first argument, ahead of the test's own options.
        sim.start(QStringLiteral(VESK_EVALUATOR_SIM), QStringList{dir.filePath("sim")} + args);
        ASSERT_TRUE(sim.waitForStarted(kWaitMs));
        // it discards what reached its device before it opened it
        ASSERT_TRUE(QTest::qWaitFor([&] { return sim_output.contains("evaluator-sim: writing to"); }, kWaitMs))
            << sim_output.toStdString();
#endif
    }

    // The frames the simulator reports as written, with their CR LF.
    QList<QByteArray> sent_frames() const
    {
        QList<QByteArray> frames;
        // Lines starting "TX " carry a written frame; CR LF is added back so they compare equal to
        // the decoder's frames, which keep theirs.
        for (const QByteArray& line : sim_output.split('\n'))
            if (line.startsWith("TX "))
                frames << line.mid(3) + "\r\n";
        return frames;
    }
};

TEST_F(pty_link_fixture, frames_written_by_the_simulator_reach_the_decoder_intact)
{
    // COM8 has no link and the dev folder is empty, so this open fails before COM7 is opened on
    // the same channel.
    EXPECT_EQ(ports->open_comport(0, 8), 1) << "no COM8 in this folder";
    ASSERT_EQ(ports->open_comport(0, 7), 0);
    // all frame kinds, split into writes of 7 bytes
    start_sim({"--count", "30", "--chunk", "7", "--verbose", "--param-length", "215"});
    // The simulator exits after its 30 frames, but they may still be in transit, hence the later
    // wait on decoded.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim.state() == QProcess::NotRunning; }, kWaitMs));
    EXPECT_EQ(sim.exitCode(), 0) << sim_output.toStdString();
    const QList<QByteArray> sent = sent_frames();
    ASSERT_EQ(sent.size(), 30) << sim_output.toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return decoded.size() >= sent.size(); }, kWaitMs));
    EXPECT_EQ(decoded, sent);
    // check_lrc must accept every delivered frame.
    for (const QByteArray& f : decoded)
        EXPECT_TRUE(check_lrc(f)) << f.toStdString();
    EXPECT_TRUE(m.sensors[0].connected);
}

TEST_F(pty_link_fixture, frames_from_the_simulator_arrive_decoded_in_the_sensor_record)
{
    vesk::testing::recording_hooks decoder_hooks;
    log_requests requests;
    frame_decoder decoder(m, m, decoder_hooks, requests);
    // The real decoder replaces the collecting hook, so frames update m.sensors[0] and no longer
    // go to decoded.
    receiver->set_decoder([&](const QByteArray& frame, int sensor) { decoder.parse_frame(frame, sensor); });
    ASSERT_EQ(ports->open_comport(0, 7), 0);
    start_sim({"--count",      "60",   "--chunk",        "11", "--speed",  "750", "--overspeed", "900",
               "--tsignal",    "35",   "--cylinders",    "6",  "--layout", "v",   "--status",    "long",
               "--alarm-word", "0082", "--param-length", "251"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim.state() == QProcess::NotRunning; }, kWaitMs));
    const sensor_rec& r = m.sensors[0];
    // The simulator having exited does not mean its last frames were read, so the test waits for
    // parameters, status and a nonzero speed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return r.params_valid && r.status_valid && r.speed > 0; }, kWaitMs))
        << sim_output.toStdString();
    EXPECT_EQ(r.overspeed, 900);
    EXPECT_EQ(r.num_cyl, 6);
    EXPECT_EQ(r.engine_layout, 2);
    EXPECT_TRUE(r.dc_percent_valid);
    EXPECT_EQ(r.alarm_word, 0x0082);
    // Speed and test signal are measured values, so they are compared within a tolerance.
    EXPECT_NEAR(r.speed, 750, 5);
    EXPECT_NEAR(r.tsignal, 35, 2);
    EXPECT_TRUE(decoder_hooks.calls.contains("write_log_record 0: 1"));
    EXPECT_TRUE(decoder_hooks.calls.contains("disp_thermosignal 0")) << "a whole profile arrived";
}

TEST_F(pty_link_fixture, the_simulator_drops_what_nobody_reads_and_keeps_running)
{
    // Nobody opens COM7: the link's buffers fill up and the simulator's writes
    // stop going through, as on a line whose receiver is switched off.
    start_sim({"--rate", "200000", "--duration", "3"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim.state() == QProcess::NotRunning; }, kWaitMs));
    EXPECT_EQ(sim.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(sim.exitCode(), 0) << sim_output.toStdString();
    // The number after the last ", " in the output must be above zero; the failure message calls
    // it what was dropped.
    const qsizetype at = sim_output.lastIndexOf(", ");
    EXPECT_GT(sim_output.mid(at + 2).split(' ').value(0).toLongLong(), 0)
        << "nothing dropped: " << sim_output.toStdString();
}

TEST_F(pty_link_fixture, a_device_that_goes_away_closes_its_port)
{
    ASSERT_EQ(ports->open_comport(0, 7), 0);
    // The spy is set up before socat stops, so it catches the signal however soon it comes.
    QSignalSpy lost(&ports->line(0), &serial_line::closed_by_error);
    stop(socat);
    // The signal may be emitted before wait starts; wait then times out, but the spy already holds
    // one entry.
    EXPECT_TRUE(lost.wait(kWaitMs) || lost.size() == 1);
    EXPECT_FALSE(ports->line(0).is_open()) << "an open port would report the error again and again";
}

TEST_F(pty_link_fixture, a_command_on_a_stopped_channel_goes_to_its_last_port_which_is_closed_again)
{
    start_sim({"--silence", "0"});           // only listens
    ASSERT_EQ(ports->open_comport(0, 7), 0); // the channel ran on COM7 ...
    ports->close_comport(0);
    // COM3 has nothing in this folder, so only the remembered COM7 can reach the listening
    // simulator.
    m.comport[0] = 3; // ... and its setting changed since
    evaluator_commands commands(m, *ports);

    // The command opens the last port, writes and closes it again, so the line is closed right
    // after the call.
    EXPECT_TRUE(commands.send_command(inhibit_restart_cmd, 0));
    EXPECT_FALSE(ports->line(0).is_open());
    EXPECT_TRUE(QTest::qWaitFor([&] { return sim_output.contains("RX :80092f<CR><LF>\n"); }, kWaitMs))
        << sim_output.toStdString();
    // The close may still be releasing the device; the test waits until that is done before COM7
    // is opened again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ports->line(0).releasing(); }, kWaitMs)) << "the device is let go";

    // on a running channel the port stays open
    ASSERT_EQ(ports->open_comport(0, 7), 0);
    EXPECT_TRUE(commands.send_command(inhibit_restart_cmd, 0));
    EXPECT_TRUE(ports->line(0).is_open());
    // The count must reach exactly 2: one frame from the stopped channel and one from this call.
    EXPECT_TRUE(QTest::qWaitFor([&] { return sim_output.count("RX :80092f<CR><LF>\n") == 2; }, kWaitMs))
        << sim_output.toStdString();
}

} // namespace
