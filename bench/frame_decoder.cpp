// Frames the decoder handles per second, against the line rate of one port:
// 38400 baud 8N1 carries 3840 characters per second. The hooks do nothing, so
// this is the decoder's own cost. x_line_rate is decoded characters per second
// divided by 3840; the goal is at least 10000.
#include "acquisition/frame_decoder.h"
#include "core/hex.h"
#include "null_decoder_hooks.h"

#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

namespace {

using namespace vesk;

constexpr double kLineRate = 3840; // characters per second on one port

using frame_list = std::vector<std::pair<QByteArray, int>>;

QByteArray framed(const QByteArray& body) { return body + calc_lrc(body) + "\r\n"; }
QByteArray h4(int v) { return hex4(v); }

QByteArray value_frame(int speed)
{
    return framed(":01" + h4(32768 + 250) + h4(speed) + "0000" + h4(32968) + "00E100EB");
}

QByteArray profile_block(int type, int b)
{
    QByteArray body = ":0" + QByteArray::number(type) + hex2(static_cast<std::int16_t>(b));
    for (int k = 0; k < 64; ++k)
        body += h4(480 + (b * 64 + k) % 97);
    return framed(body);
}

QByteArray status_frame() { return framed(":08V2.1000038001ABCD000001012C7F"); }

QByteArray param_frame()
{
    QByteArray b = ":06" + h4(3) + h4(2) + h4(1000) + h4(1150) + h4(4) + h4(12) + h4(2);
    for (int k = 0; k < 24; ++k)
        b += hex2(static_cast<std::int16_t>((k % 2 ? 200 : 100) + k / 2 + 1));
    for (int k = 0; k < 24; ++k)
        b += h4(60 * k);
    b += h4(0x123) + h4(10) + h4(11) + "5A" + h4(100) + h4(150) + h4(500) + "AC-FW 1.23";
    b += h4(1) + h4(2) + h4(3) + h4(4) + h4(5) + h4(600) + "SN123456" + h4(70);
    return framed(b);
}

// One working cycle of each of four Evaluators: ten value frames, both
// profiles in four blocks, one status frame and one parameter frame.
frame_list realistic_mix()
{
    frame_list frames;
    for (int s = 0; s < kSensorCount; ++s) {
        for (int b = 1; b <= 4; ++b) {
            frames.emplace_back(value_frame(1200 + b), s);
            frames.emplace_back(profile_block(3, b), s);
            frames.emplace_back(value_frame(1210 + b), s);
            frames.emplace_back(profile_block(4, b), s);
        }
        frames.emplace_back(value_frame(1220), s);
        frames.emplace_back(value_frame(1230), s);
        frames.emplace_back(status_frame(), s);
        frames.emplace_back(param_frame(), s);
    }
    return frames;
}

frame_list only(const QByteArray& frame)
{
    frame_list frames;
    for (int s = 0; s < kSensorCount; ++s)
        frames.emplace_back(frame, s);
    return frames;
}

frame_list profile_cycle(int type)
{
    frame_list frames;
    for (int b = 1; b <= 4; ++b)
        frames.emplace_back(profile_block(type, b), 0);
    return frames;
}

void decode(benchmark::State& state, const frame_list& frames)
{
    model m;
    null_decoder_hooks hooks;
    log_requests requests;
    frame_decoder decoder(m, m, hooks, requests);
    double chars = 0;
    for (const auto& [frame, sensor] : frames)
        chars += static_cast<double>(frame.size());

    for (auto _ : state) {
        for (const auto& [frame, sensor] : frames)
            decoder.parse_frame(frame, sensor);
        benchmark::DoNotOptimize(m.sensors[0].speed);
    }

    const double rounds = static_cast<double>(state.iterations());
    using benchmark::Counter;
    state.counters["frames_per_s"] = Counter(rounds * static_cast<double>(frames.size()), Counter::kIsRate);
    state.counters["chars_per_s"] = Counter(rounds * chars, Counter::kIsRate);
    state.counters["x_line_rate"] = Counter(rounds * chars / kLineRate, Counter::kIsRate);
}

} // namespace

BENCHMARK_CAPTURE(decode, realistic_mix, realistic_mix());
BENCHMARK_CAPTURE(decode, value_frames, only(value_frame(1237)));
BENCHMARK_CAPTURE(decode, thermo_profile_cycle, profile_cycle(3));
BENCHMARK_CAPTURE(decode, status_frames, only(status_frame()));
BENCHMARK_CAPTURE(decode, param_frames, only(param_frame()));

BENCHMARK_MAIN();
