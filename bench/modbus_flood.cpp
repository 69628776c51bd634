// A Modbus server that floods the client with megabytes of garbage before the
// answer to a write: the longest stall of the event loop (as a display timer
// ticking every 10 ms sees it), the time until the answer is shown, and the
// memory the process holds afterwards and at its peak. Not a test; run it by hand:
//   build/bench/bench_modbus_flood [megabytes]   (default 16)
#include "event_wait.h"
#include "modbus/modbus_client.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTimer>

#include <cstdio>
#include <vector>

using namespace vesk;
using namespace std::chrono_literals;

namespace {

// A line of /proc/self/status in MB ("VmRSS", "VmHWM").
double memory_mb(const char* key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qstrlen(key) + 1).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int megabytes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 16;
#ifndef VESK_MODBUS_SERVER
    std::fprintf(stderr, "built without the Modbus test server\n");
    return 1;
#else
    QProcess server;
    server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server.start(QStringLiteral(VESK_MODBUS_SERVER), {QStringLiteral("flood"), QString::number(megabytes << 20)});
    if (!server.waitForStarted() || !wait_for([&] { return server.canReadLine(); }, 10000, 5ms)) {
        std::fprintf(stderr, "the Modbus test server did not start\n");
        return 1;
    }
    modbus_client client({10s, 120s, 600s});
    client.set_remote_host(QStringLiteral("127.0.0.1"));
    client.set_remote_port(server.readLine().trimmed().mid(5).toInt());
    client.connect_to_server();
    if (!wait_for([&] { return client.tcp_connected(); }, 10000, 5ms)) {
        std::fprintf(stderr, "no connection: %s\n", qPrintable(client.status_text()));
        return 1;
    }

    QElapsedTimer since_tick;
    qint64 longest_gap_ns = 0;
    QTimer display;
    display.setTimerType(Qt::PreciseTimer);
    QObject::connect(&display, &QTimer::timeout, [&] {
        longest_gap_ns = std::max(longest_gap_ns, since_tick.nsecsElapsed());
        since_tick.restart();
    });
    const double rss_before = memory_mb("VmRSS:");
    const double peak_before = memory_mb("VmHWM:");

    QElapsedTimer elapsed;
    elapsed.start();
    since_tick.start();
    display.start(10);
    const std::vector<std::int32_t> one{1};
    client.write_registers(0, one);
    const bool answered = wait_for([&] { return !client.request_outstanding(); }, 300000, 5ms);
    const double seconds = double(elapsed.nsecsElapsed()) / 1e9;
    display.stop();

    std::printf(
        "flood %d MB: %s after %.2f s; longest display gap %.1f ms; RSS %.1f -> %.1f MB, peak %.1f -> %.1f MB\n",
        megabytes, answered ? qPrintable(client.status_text()) : "no answer", seconds, double(longest_gap_ns) / 1e6,
        rss_before, memory_mb("VmRSS:"), peak_before, memory_mb("VmHWM:"));
    server.closeWriteChannel();
    server.waitForFinished(5000);
    return answered ? 0 : 1;
#endif
}
