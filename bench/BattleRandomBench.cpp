// The battle's hot basics: generator samples.
#include <benchmark/benchmark.h>

#include "battle/model/BattleRandom.h"

// Times a plain draw, a draw with the bounds 0 and 10000, and the building of a generator. Both
// draw benchmarks seed theirs before the loop, which keeps construction out of their timing.
static void BM_BattleRandomNext(benchmark::State& state) {
    BattleRandom random(12345);
    for (auto _ : state) benchmark::DoNotOptimize(random.Next());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BattleRandomNext);

static void BM_BattleRandomNextBounded(benchmark::State& state) {
    BattleRandom random(12345);
    for (auto _ : state) benchmark::DoNotOptimize(random.Next(0, 10000));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BattleRandomNextBounded);

static void BM_BattleRandomSeed(benchmark::State& state) {
    int32_t seed = 0;
    // The seed moves on every pass: 0, 1, 2.
    for (auto _ : state) benchmark::DoNotOptimize(BattleRandom(seed++));
}
BENCHMARK(BM_BattleRandomSeed);
