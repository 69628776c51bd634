// The receiver's own work for one second of a full 38400-baud line (3840
// characters), apart from the event loop: frame assembly, the watchdog restart
// per frame and the hand-over to the decoder (a checksum test here).
#include "acquisition/frame_receiver.h"
#include "core/hex.h"
#include "null_link_hooks.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

using namespace vesk;

namespace {

QByteArray with_lrc(const QByteArray& body) { return body + calc_lrc(body) + "\r\n"; }

// One second of line data cut into chunks of chunk_size bytes.
QList<QByteArray> line_second(const QByteArray& frame, int chunk_size)
{
    QByteArray stream;
    while (stream.size() + frame.size() <= 3840)
        stream += frame;
    QList<QByteArray> chunks;
    for (qsizetype i = 0; i < stream.size(); i += chunk_size)
        chunks << stream.mid(i, chunk_size);
    return chunks;
}

void receive_line_second(benchmark::State& state, const QByteArray& frame)
{
    int argc = 1;
    char name[] = "bench";
    char* argv[] = {name};
    QCoreApplication app(argc, argv);
    model m;
    m.sensors[0].connected = true;
    null_link_hooks hooks;
    system_clock clk;
    link_watchdog watchdog(m, hooks, hooks);
    frame_receiver receiver(m, hooks, hooks, watchdog, clk);
    watchdog.start_timeout_timer(0);
    qint64 frames = 0;
    receiver.set_decoder([&](const QByteArray& f, int) { frames += check_lrc(f); });
    const QList<QByteArray> chunks = line_second(frame, int(state.range(0)));
    for (auto _ : state)
        for (const QByteArray& c : chunks)
            receiver.receive_chunk(0, c);
    // the time per iteration over one second is the share of a core one line needs
    state.counters["frames_per_line_second"] = double(frames) / double(state.iterations());
}

void value_frames(benchmark::State& state) { receive_line_second(state, with_lrc(":0180C81D4C000080FA00B40078")); }

void profile_frames(benchmark::State& state) { receive_line_second(state, with_lrc(":0301" + QByteArray(256, '7'))); }

} // namespace

BENCHMARK(value_frames)->Arg(38)->Arg(256)->Unit(benchmark::kMicrosecond);
BENCHMARK(profile_frames)->Arg(38)->Arg(256)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
