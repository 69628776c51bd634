// Strip chart costs: paint with a full buffer at the shortest and the longest span,
// one added time point, memory of a full chart.
#include "ui/controls/strip_chart.h"
#include "platform/clock.h"
#include "ui/controls/palette.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cmath>
#include <memory>

using namespace vesk;

namespace {

constexpr int kCapacity = 500000;
constexpr std::int64_t kStepMs = 173; // 500000 points fill one day

class stepping_clock final : public clock {
public:
    QDateTime now() const override { return QDateTime::fromMSecsSinceEpoch(ms_, Qt::UTC); }
    void step() { ms_ += kStepMs; }

private:
    std::int64_t ms_ = 1'773'482'400'000;
};

void feed(strip_chart& c, stepping_clock& clk, int i)
{
    clk.step();
    const auto idx = c.add_time_point();
    c.begin_update();
    c.set_value(0, idx, 40 + 15 * std::sin(i * 1e-3) + (i % 7));
    if (i % 5000 > 300) // some gaps
        c.set_value(1, idx, 70 + 3 * std::sin(i * 0.05));
    c.set_value(2, idx, 100);
    c.set_value(3, idx, 20 + (i % 13));
    c.set_value(4, idx, 55 + 10 * std::cos(i * 2e-4));
    c.set_value(5, idx, 30 + (i % 29));
    c.end_update();
}

std::unique_ptr<strip_chart> full_chart(stepping_clock& clk)
{
    auto c = std::make_unique<strip_chart>(clk);
    for (const char* name : {"Tsig %DCA", "RPM /10", "TAlm 100%", "TmV x50", "Teff %DCA", "Teff %ACA"})
        c->add_channel(name, kAlarmRed);
    c->set_capacity(kCapacity);
    for (int i = 0; i < kCapacity; ++i)
        feed(*c, clk, i);
    c->resize(632, 280);
    return c;
}

stepping_clock& shared_clock()
{
    static stepping_clock clk;
    return clk;
}

// Built once for all benchmarks and left to the end of the process (a widget must
// not outlive the application object, so it is never destroyed).
strip_chart& shared_chart()
{
    static strip_chart* chart = full_chart(shared_clock()).release();
    return *chart;
}

void paint(benchmark::State& state, double span_days)
{
    strip_chart& c = shared_chart();
    c.set_x_axis_min(0);
    c.set_x_axis_max(span_days);
    QImage img(c.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        c.render(&img);
        benchmark::ClobberMemory();
    }
}

void BM_paint_full_chart_2min(benchmark::State& state) { paint(state, 1.0 / 720); }
void BM_paint_full_chart_24h(benchmark::State& state) { paint(state, 1.0); }

// One chart-update tick on a full ring: time point, six values, closing call.
void BM_add_time_point(benchmark::State& state)
{
    strip_chart& c = shared_chart();
    int i = 0;
    for (auto _ : state)
        feed(c, shared_clock(), i++);
}

// The same with the wall clock stamping the point, as in the running program.
void BM_add_time_point_system_clock(benchmark::State& state)
{
    system_clock clk;
    strip_chart c(clk);
    for (int ch = 0; ch < 6; ++ch)
        c.add_channel(QStringLiteral("c"), kBlack);
    c.set_capacity(kCapacity);
    int i = 0;
    for (auto _ : state) {
        const auto idx = c.add_time_point();
        c.begin_update();
        for (int ch = 0; ch < 6; ++ch)
            c.set_value(ch, idx, i % 100);
        c.end_update();
        ++i;
    }
}

void BM_memory_of_a_full_chart(benchmark::State& state)
{
    double bytes = 0;
    for (auto _ : state) {
        // large blocks are mapped separately (hblkhd), small ones come from the heap (uordblks)
        const auto before = mallinfo2().uordblks + mallinfo2().hblkhd;
        stepping_clock clk;
        auto c = full_chart(clk);
        bytes = double(mallinfo2().uordblks + mallinfo2().hblkhd - before);
        benchmark::DoNotOptimize(c.get());
    }
    state.counters["MB_per_full_chart"] = bytes / 1e6;
}

} // namespace

BENCHMARK(BM_paint_full_chart_2min)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_paint_full_chart_24h)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_add_time_point)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_add_time_point_system_clock)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_memory_of_a_full_chart)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
