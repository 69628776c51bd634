// Four simulated Evaluators at full line rate over pseudo-terminals: the CPU
// time of the receiving process, as a share of one core, and frames sent
// against frames received. Not a test; run it by hand:
//   build/bench/bench_serial_receiver_load [seconds [tick-ms]]   (default 30 s, 10 ms)
// Each simulator writes what is due every tick of its own; the receiver reads
// its ports on the lines' shared tick, so its receive events stay the same
// whatever the simulators' tick.
// The receiving side runs as a child process of its own (this program with
// --receive), so the socat and simulator processes it starts are not counted.
#include "acquisition/frame_decoder.h"
#include "acquisition/frame_receiver.h"
#include "acquisition/port_control.h"
#include "core/hex.h"
#include "event_wait.h"
#include "null_decoder_hooks.h"
#include "null_link_hooks.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <cstdio>

using namespace vesk;
using namespace std::chrono_literals;

namespace {

// User and system CPU seconds of one getrusage sample; receive() subtracts two samples taken
// around its event loop.
struct cpu_time {
    double user = 0;
    double system = 0;
};

// RUSAGE_SELF covers only the calling process, so in the receiving child it leaves out the socat
// and simulator processes. Microseconds are divided by 1e6 and added to whole seconds.
cpu_time cpu_seconds()
{
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return {double(u.ru_utime.tv_sec) + double(u.ru_utime.tv_usec) / 1e6,
            double(u.ru_stime.tv_sec) + double(u.ru_stime.tv_usec) / 1e6};
}

// Asks the process to terminate and gives it 5 s, then kills it and waits up to 5 s more; a
// process that has already ended is left alone.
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

// Receiving end of sensor i's pty pair, numbered from 1: i = 0 gives ports/COM1 inside the
// temporary folder.
QString com_link(const QTemporaryDir& dir, int i) { return dir.filePath(QStringLiteral("ports/COM%1").arg(i + 1)); }
// The simulator's end of the same socat pair, sim1 to sim4, kept outside ports/.
QString sim_link(const QTemporaryDir& dir, int i) { return dir.filePath(QStringLiteral("sim%1").arg(i + 1)); }

// The receiving process: the four ports of the folder, read as the logger
// reads them, until its standard input closes. Prints one result line.
int receive(const QString& folder)
{
    model m;
    null_link_hooks hooks;
    system_clock clk;
    port_map map(folder, folder + "/dev");
    port_control ports(m, map);
    link_watchdog watchdog(m, hooks, hooks);
    frame_receiver receiver(m, hooks, hooks, watchdog, clk);
    receiver.attach(ports);
    // Per-sensor count of frames handed to the callback; bad counts checksum failures and events
    // counts data_received signals across all four lines.
    std::array<qint64, kSensorCount> received{};
    qint64 bad = 0;
    qint64 events = 0;
    null_decoder_hooks decoder_hooks;
    log_requests requests;
    frame_decoder decoder(m, m, decoder_hooks, requests);
    // Each frame is counted and checked before it reaches the decoder, so a frame with a bad
    // checksum still counts as received and is still parsed.
    receiver.set_decoder([&](const QByteArray& frame, int sensor) {
        ++received[sensor];
        if (!check_lrc(frame))
            ++bad;
        decoder.parse_frame(frame, sensor);
    });
    for (int i = 0; i < kSensorCount; ++i) {
        m.sensors[i].connected = true;
        // Port numbers start at 1, so sensor i opens COM i + 1. A failed open ends the child
        // before ready is printed, and the parent then reports that the receiver did not start,
        // showing this message.
        if (ports.open_comport(i, std::int16_t(i + 1)) != 0) {
            std::printf("COM%d does not open\n", i + 1);
            return 1;
        }
        QObject::connect(&ports.line(i), &serial_line::data_received, [&] { ++events; });
        watchdog.start_timeout_timer(i);
    }

    // The parent never writes here; it only closes the pipe. A read of 0 bytes (end of file) or an
    // error ends the event loop, and any byte that is read is dropped.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char c;
        if (::read(STDIN_FILENO, &c, 1) <= 0)
            QCoreApplication::quit();
    });
    // The parent starts the simulators only after seeing this line, and stdout to a pipe is fully
    // buffered, so without the flush the line would not reach it.
    std::printf("ready\n");
    std::fflush(stdout);
    QElapsedTimer wall;
    wall.start();
    // CPU and wall time start here, after all setup, and stop when the loop returns.
    const cpu_time t0 = cpu_seconds();
    QCoreApplication::exec();
    const cpu_time t1 = cpu_seconds();
    // The parent splits this line on spaces and reads fields by position, so the words and their
    // order must stay as they are.
    std::printf("received %lld %lld %lld %lld bad %lld events %lld user %.4f system %.4f wall %.3f\n",
                (long long)received[0], (long long)received[1], (long long)received[2], (long long)received[3],
                (long long)bad, (long long)events, t1.user - t0.user, t1.system - t0.system,
                double(wall.nsecsElapsed()) / 1e9);
    for (int i = 0; i < kSensorCount; ++i)
        ports.close_comport(i);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The child is this same program, called with exactly --receive and the folder.
    if (argc == 3 && QByteArrayView(argv[1]) == "--receive")
        return receive(QString::fromLocal8Bit(argv[2]));
    // A non-numeric or zero argument gives 0 from atoi and is raised to 1.
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    const int tick_ms = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
#ifndef VESK_EVALUATOR_SIM
    std::fprintf(stderr, "built without the Evaluator simulator\n");
    return 1;
#else
    const QString socat_exe = QStandardPaths::findExecutable("socat");
    if (socat_exe.isEmpty()) {
        std::fprintf(stderr, "socat is needed (scripts/setup installs it)\n");
        return 1;
    }
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("ports");
    QDir(dir.path()).mkpath("dev");

    std::array<QProcess, kSensorCount> socat;
    std::array<QProcess, kSensorCount> sim;
    std::array<QByteArray, kSensorCount> sim_out;
    // One socat per sensor joins two raw pseudo-terminals with echo off, linked as COMn for the
    // receiver and simn for the simulator.
    for (int i = 0; i < kSensorCount; ++i)
        socat[i].start(socat_exe,
                       {"pty,raw,echo=0,link=" + com_link(dir, i), "pty,raw,echo=0,link=" + sim_link(dir, i)});
    // socat makes its links asynchronously; this polls every 100 ms for up to 30 s until all eight
    // exist.
    const bool linked = wait_for(
        [&] {
            for (int i = 0; i < kSensorCount; ++i)
                if (!QFileInfo::exists(sim_link(dir, i)) || !QFileInfo::exists(com_link(dir, i)))
                    return false;
            return true;
        },
        30000, 100ms);
    if (!linked) {
        std::fprintf(stderr, "socat links did not appear\n");
        return 1;
    }

    QProcess receiver;
    QByteArray receiver_out;
    QObject::connect(&receiver, &QProcess::readyReadStandardOutput,
                     [&] { receiver_out += receiver.readAllStandardOutput(); });
    receiver.start(QCoreApplication::applicationFilePath(), {"--receive", dir.path()});
    if (!wait_for([&] { return receiver_out.contains("ready\n"); }, 30000, 100ms)) {
        std::fprintf(stderr, "the receiver did not start: %s\n", receiver_out.constData());
        return 1;
    }

    for (int i = 0; i < kSensorCount; ++i) {
        QObject::connect(&sim[i], &QProcess::readyReadStandardOutput,
                         [&, i] { sim_out[i] += sim[i].readAllStandardOutput(); });
        // Each simulator ends by itself after --duration seconds.
        sim[i].start(QStringLiteral(VESK_EVALUATOR_SIM),
                     {sim_link(dir, i), "--duration", QString::number(seconds), "--tick", QString::number(tick_ms)});
    }
    // Allows 60 s beyond the run length; the result is not checked, and stop() ends any simulator
    // still running at the end.
    wait_for(
        [&] {
            for (const QProcess& p : sim)
                if (p.state() != QProcess::NotRunning)
                    return false;
            return true;
        },
        (seconds + 60) * 1000, 100ms);

    std::array<qint64, kSensorCount> sent{};
    for (int i = 0; i < kSensorCount; ++i) {
        sim_out[i] += sim[i].readAllStandardOutput();
        // The count is the first word after "sent "; output such as "sent 3000 frames" gives 3000,
        // and output without "sent " gives -1.
        const qsizetype at = sim_out[i].indexOf("sent ");
        sent[i] = at < 0 ? -1 : sim_out[i].mid(at + 5).split(' ').value(0).toLongLong();
    }
    // what is still on its way through socat
    wait_for([] { return false; }, 500, 100ms);
    // End of file on its stdin quits the child's event loop, and the child then prints its result
    // line.
    receiver.closeWriteChannel();
    wait_for([&] { return receiver.state() == QProcess::NotRunning; }, 30000, 100ms);
    receiver_out += receiver.readAllStandardOutput();

    // Parsing starts at "received ", which skips the earlier ready line; "received 5 5 5 5 bad 0
    // events 20 user u system s wall w" splits into 15 fields, with counts at 1 to 4, bad at 6,
    // events at 8, user at 10, system at 12 and wall at 14.
    const QList<QByteArray> f = receiver_out.mid(receiver_out.indexOf("received ")).trimmed().split(' ');
    // Fewer than 15 fields means the result line is missing or was cut short.
    if (f.size() < 15) {
        std::fprintf(stderr, "no result from the receiver: %s\n", receiver_out.constData());
        return 1;
    }
    qint64 sent_total = 0;
    qint64 received_total = 0;
    for (int i = 0; i < kSensorCount; ++i) {
        const qint64 got = f[1 + i].toLongLong();
        std::printf("sensor %d: sent %lld frames, received %lld\n", i + 1, (long long)sent[i], (long long)got);
        sent_total += sent[i];
        received_total += got;
    }
    const qint64 bad = f[6].toLongLong();
    const qint64 events = f[8].toLongLong();
    const double user = f[10].toDouble();
    const double system = f[12].toDouble();
    const double wall = f[14].toDouble();
    std::printf("frames: sent %lld, received %lld, bad checksum %lld\n", (long long)sent_total,
                (long long)received_total, (long long)bad);
    // For example, 12000 events over 30 s wall time print as 400 per second.
    std::printf("receive events: %lld (%.0f per second)\n", (long long)events, double(events) / wall);
    // Share of one core is CPU seconds over wall seconds: 0.6 s over 30 s gives 2 %.
    std::printf("receiving process: CPU %.3f s (user %.3f, system %.3f) over %.1f s wall = %.3f %% of one core\n",
                user + system, user, system, wall, 100.0 * (user + system) / wall);

    for (int i = 0; i < kSensorCount; ++i) {
        stop(sim[i]);
        stop(socat[i]);
    }
    // Exits with 0 only when the received total equals the sent total and no frame failed its
    // checksum.
    return received_total == sent_total && bad == 0 ? 0 : 1;
#endif
}
