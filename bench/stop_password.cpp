#include "core/stop_password.h"

#include <benchmark/benchmark.h>

// The stop dialog checks the entry on every keystroke: one check must stay
// well below what an operator notices while typing.
static void password_check_per_keystroke(benchmark::State& state)
{
    const QString stored = vesk::passwd_hash(QStringLiteral("stop-me"));
    for (auto _ : state)
        benchmark::DoNotOptimize(vesk::passwd_matches(QStringLiteral("stop-mf"), stored));
}
BENCHMARK(password_check_per_keystroke)->Unit(benchmark::kMillisecond);

static void legacy_plain_check(benchmark::State& state)
{
    const QString stored = QStringLiteral("stop-me");
    for (auto _ : state)
        benchmark::DoNotOptimize(vesk::passwd_matches(QStringLiteral("stop-mf"), stored));
}
BENCHMARK(legacy_plain_check);

BENCHMARK_MAIN();
