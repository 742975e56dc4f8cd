#include "platform/paths/paths.h"

#include <benchmark/benchmark.h>

// Resolving a data path that needs case-insensitive look-ups, as every script load does.
static void BM_ResolveMixedCasePath(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::resolvePath("TESTS\\..\\tmp\\none.dat"));
}
BENCHMARK(BM_ResolveMixedCasePath);
