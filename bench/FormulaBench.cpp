// The formula evaluator on its hot path: a stat formula compiled once (and, for comparison, its token list with
// the names looked up on every evaluation) against the same expression in C++.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/CpuClock.h"
#include "platform/formula/FormulaEvaluator.h"

namespace {

constexpr const char* kStatFormula = "(100+level*12.5)*1.05^floor(level/10)";

double StatCompiled(double level) { return (100 + level * 12.5) * std::pow(1.05, std::floor(level / 10)); }

// Evaluates the stat formula, in the form compile makes of it, for levels 1 to 119 in turn.
template <class Compile>
void EvaluateStat(benchmark::State& state, Compile compile) {
    platform::FormulaVariableMap variables{{"level", 1}};
    platform::FormulaEvaluator evaluator;
    evaluator.SetVariables(variables);
    const auto compiled = compile(evaluator);
    double& level = variables["level"];
    int i = 0;
    for (auto _ : state) {
        level = ++i % 120;
        benchmark::DoNotOptimize(evaluator.Evaluate(compiled));
    }
}

}  // namespace

static void BM_FormulaTokenised(benchmark::State& state) {
    EvaluateStat(state, [](const platform::FormulaEvaluator& e) { return e.Tokenize(kStatFormula); });
}
BENCHMARK(BM_FormulaTokenised);

static void BM_FormulaProgram(benchmark::State& state) {
    EvaluateStat(state, [](const platform::FormulaEvaluator& e) { return e.Compile(kStatFormula); });
}
BENCHMARK(BM_FormulaProgram);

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

// The three forms timed side by side in one run on the thread's CPU clock: "ratio" is the compiled program's time over
// the C++ time (aim: below 3), "tokens_ratio" the token list's.
static void BM_FormulaRatio(benchmark::State& state) {
    using Clock = bench::CpuClock;
    constexpr int kRounds = 1000;
    platform::FormulaVariableMap variables{{"level", 1}};
    platform::FormulaEvaluator evaluator;
    evaluator.SetVariables(variables);
    const platform::FormulaTokens tokens = evaluator.Tokenize(kStatFormula);
    const platform::FormulaProgram program = evaluator.Compile(tokens);
    double& level = variables["level"];
    Clock::duration tokenised{}, compiled{}, cpp{};
    for (auto _ : state) {
        auto start = Clock::now();
        for (int i = 0; i < kRounds; ++i) {
            level = i % 120;
            benchmark::DoNotOptimize(evaluator.Evaluate(program));
        }
        auto afterProgram = Clock::now();
        for (int i = 0; i < kRounds; ++i) {
            level = i % 120;
            benchmark::DoNotOptimize(evaluator.Evaluate(tokens));
        }
        auto afterTokens = Clock::now();
        for (int i = 0; i < kRounds; ++i) {
            double x = i % 120;
            benchmark::DoNotOptimize(x);
            benchmark::DoNotOptimize(StatCompiled(x));
        }
        auto end = Clock::now();
        compiled += afterProgram - start;
        tokenised += afterTokens - afterProgram;
        cpp += end - afterTokens;
    }
    state.counters["ratio"] = bench::Ratio(compiled, cpp);
    state.counters["tokens_ratio"] = bench::Ratio(tokenised, cpp);
}
BENCHMARK(BM_FormulaRatio);
