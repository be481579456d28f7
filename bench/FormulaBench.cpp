// The formula evaluator on its hot path: a pre-tokenised stat formula against the same expression in C++.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include "platform/formula/FormulaEvaluator.h"

namespace {

constexpr const char* kStatFormula = "(100+level*12.5)*1.05^floor(level/10)";

double StatCompiled(double level) { return (100 + level * 12.5) * std::pow(1.05, std::floor(level / 10)); }

}  // namespace

static void BM_FormulaTokenised(benchmark::State& state) {
    platform::FormulaVariableMap variables{{"level", 1}};
    platform::FormulaEvaluator evaluator;
    evaluator.SetVariables(variables);
    const platform::FormulaTokens tokens = evaluator.Tokenize(kStatFormula);
    double& level = variables["level"];
    int i = 0;
    for (auto _ : state) {
        level = ++i % 120;
        benchmark::DoNotOptimize(evaluator.Evaluate(tokens));
    }
}
BENCHMARK(BM_FormulaTokenised);

static void BM_FormulaCompiledCpp(benchmark::State& state) {
    double level = 0;
    int i = 0;
    for (auto _ : state) {
        level = ++i % 120;
        benchmark::DoNotOptimize(level);
        benchmark::DoNotOptimize(StatCompiled(level));
    }
}
BENCHMARK(BM_FormulaCompiledCpp);

static void BM_FormulaTokenise(benchmark::State& state) {
    platform::FormulaEvaluator evaluator;
    for (auto _ : state) benchmark::DoNotOptimize(evaluator.Tokenize(kStatFormula));
}
BENCHMARK(BM_FormulaTokenise);

// Both forms timed side by side in one run; the counter "ratio" is tokenised time over C++ time (aim: below 20).
static void BM_FormulaRatio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    constexpr int kRounds = 1000;
    platform::FormulaVariableMap variables{{"level", 1}};
    platform::FormulaEvaluator evaluator;
    evaluator.SetVariables(variables);
    const platform::FormulaTokens tokens = evaluator.Tokenize(kStatFormula);
    double& level = variables["level"];
    Clock::duration tokenised{}, compiled{};
    for (auto _ : state) {
        auto start = Clock::now();
        for (int i = 0; i < kRounds; ++i) {
            level = i % 120;
            benchmark::DoNotOptimize(evaluator.Evaluate(tokens));
        }
        auto middle = Clock::now();
        for (int i = 0; i < kRounds; ++i) {
            double x = i % 120;
            benchmark::DoNotOptimize(x);
            benchmark::DoNotOptimize(StatCompiled(x));
        }
        auto end = Clock::now();
        tokenised += middle - start;
        compiled += end - middle;
    }
    state.counters["ratio"] = compiled.count() > 0 ? static_cast<double>(tokenised.count()) / compiled.count() : 0;
}
BENCHMARK(BM_FormulaRatio);
