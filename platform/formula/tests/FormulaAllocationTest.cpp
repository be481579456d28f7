// Counts heap allocations through the global operator new, to show that evaluating a token list makes none.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <new>

#include "platform/formula/FormulaEvaluator.h"

// These replacements pair malloc with free themselves; GCC cannot see that across the replaced operators.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
thread_local size_t g_allocations = 0;
}

void* operator new(size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }

namespace platform {
namespace {

TEST(FormulaAllocationTest, EvaluatingATokenListAllocatesNothing) {
    FormulaVariableMap variables{{"level", 1}, {"CasterAtk", 250}, {"TargetDefence", 40}};
    FormulaEvaluator evaluator;
    evaluator.SetVariables(variables);
    evaluator.RegisterFunction("scale", [](std::span<const double> a) { return a[0] * a[1]; });
    const FormulaTokens tokens = evaluator.Tokenize(
        "max(1, scale(CasterAtk, 1.2) - TargetDefence) * 1.05^floor(level/10) + (level >= 10) * pi % 7 + "
        "random() * 0");
    double sum = 0;
    const size_t before = g_allocations;
    for (int level = 0; level < 100; ++level) {
        variables.find("level")->second = level;
        sum += evaluator.Evaluate(tokens);
    }
    EXPECT_EQ(g_allocations - before, 0u);
    EXPECT_GT(sum, 0);
    // The counter itself works: a tokenisation allocates.
    const size_t counted = g_allocations;
    evaluator.Tokenize("1+x");
    EXPECT_GT(g_allocations, counted);
}

TEST(FormulaAllocationTest, EvaluatingACompiledProgramAllocatesNothing) {
    FormulaVariableMap variables{{"level", 1}, {"CasterAtk", 250}, {"TargetDefence", 40}};
    FormulaEvaluator evaluator;
    evaluator.SetVariables(variables);
    evaluator.RegisterFunction("scale", [](std::span<const double> a) { return a[0] * a[1]; });
    const FormulaProgram program = evaluator.Compile(
        "max(1, scale(CasterAtk, 1.2) - TargetDefence) * 1.05^floor(level/10) + (level >= 10) * pi % 7 + "
        "random() * 0");
    double& level = variables.find("level")->second;
    double sum = 0;
    const size_t before = g_allocations;
    for (int i = 0; i < 100; ++i) {
        level = i;
        sum += evaluator.Evaluate(program);
    }
    EXPECT_EQ(g_allocations - before, 0u);
    EXPECT_GT(sum, 0);
}

}  // namespace
}  // namespace platform
