/*
 * Times a loop that only keeps a constant alive, without real work.
 */
#include <benchmark/benchmark.h>
static void Leer(benchmark::State& s) { for (auto _ : s) benchmark::DoNotOptimize(0); }
BENCHMARK(Leer);
