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

TEST(FormulaAllocationTest, AListSplitAfterAnotherEndedTakesItsBuffersAndNotItsBinding) {
    FormulaVariableMap variables{{"CasterAtk", 200}, {"level", 3}};
    FormulaEvaluator evaluator;
    evaluator.SetVariables(variables);
    const char* formula = "max(1, CasterAtk * 1.5 - level) + floor(level / 2)";
    for (int round = 0; round < 2; ++round) EXPECT_EQ(evaluator.Evaluate(evaluator.Tokenize(formula)), 298);

    const size_t before = g_allocations;
    double value = 0;
    {
        const FormulaTokens tokens = evaluator.Tokenize(formula);
        value = evaluator.Evaluate(tokens);
    }
    EXPECT_EQ(g_allocations - before, 0u);
    EXPECT_EQ(value, 298);

    // The buffers come with the binding of the ended list, made against this evaluator and map: the new
    // program must be bound anew, not run through the old steps.
    const FormulaTokens other = FormulaTokens::Parse("level - CasterAtk");
    EXPECT_EQ(evaluator.Evaluate(other), -197);
    EXPECT_EQ(other.Text(), "level - CasterAtk");
}

TEST(FormulaAllocationTest, ATextSplitAgainAfterItsListEndedTakesThatListWhole) {
    // Names past the short-text buffer: splitting them anew would allocate each name token's text.
    const char* formula = "TargetBaseDefence * 0.5 + max(CasterCurrentHP, TargetCurrentMana ^ 2) / 3 - -1";
    const FormulaTokens kept = FormulaTokens::Parse(formula);
    { const FormulaTokens ended = FormulaTokens::Parse(formula); }
    const size_t before = g_allocations;
    const FormulaTokens again = FormulaTokens::Parse(formula);
    EXPECT_EQ(g_allocations - before, 0u);

    EXPECT_EQ(again.Text(), kept.Text());
    EXPECT_EQ(again.StackDepth(), kept.StackDepth());
    ASSERT_EQ(again.Tokens().size(), kept.Tokens().size());
    for (size_t i = 0; i < kept.Tokens().size(); ++i) {
        const FormulaToken& a = again.Tokens()[i];
        const FormulaToken& k = kept.Tokens()[i];
        EXPECT_TRUE(a.kind == k.kind && a.op == k.op && a.offset == k.offset && a.text == k.text && a.value == k.value)
            << "token " << i;
    }
    ASSERT_EQ(again.Program().size(), kept.Program().size());
    for (size_t i = 0; i < kept.Program().size(); ++i) {
        const FormulaInstruction& a = again.Program()[i];
        const FormulaInstruction& k = kept.Program()[i];
        EXPECT_TRUE(a.value == k.value && a.offset == k.offset && a.length == k.length && a.arguments == k.arguments &&
                    a.op == k.op && a.predefined == k.predefined)
            << "instruction " << i;
    }
    FormulaVariableMap variables{{"TargetBaseDefence", 40}, {"CasterCurrentHP", 30}, {"TargetCurrentMana", 6}};
    FormulaEvaluator evaluator;
    evaluator.SetVariables(variables);
    EXPECT_EQ(evaluator.Evaluate(again), 33);
    EXPECT_EQ(evaluator.Evaluate(kept), 33);
}

// The variables of one skill application: long names (past the short-text buffer) and short ones.
constexpr const char* kApplicationNames[] = {"ClearHelpfulBuffs", "ClearHarmfulBuffs", "SkillLevel",
                                             "TargetBaseDefence", "TargetCurrentMana", "CasterAtk",
                                             "EffectTargetTimes", "HitTimes"};

TEST(FormulaAllocationTest, AMapEmptiedAndFilledAgainTakesItsEntriesBack) {
    FormulaVariableMap variables;
    for (int round = 0; round < 2; ++round) {  // the first round brings the entries to the thread
        for (const char* name : kApplicationNames) variables.Assign(std::string_view(name), 1);
        variables.clear();
    }
    const size_t before = g_allocations;
    double value = 0;
    for (const char* name : kApplicationNames) variables.Assign(std::string_view(name), ++value);
    variables.erase("CasterAtk");
    variables.Assign(FormulaName("TargetCurrentMana"), 40);
    EXPECT_EQ(g_allocations - before, 0u);
    // What the map shows is what new entries would show.
    EXPECT_EQ(variables.size(), std::size(kApplicationNames) - 1);
    EXPECT_EQ(variables.at("ClearHelpfulBuffs"), 1);
    EXPECT_EQ(variables.at("TargetCurrentMana"), 40);
    EXPECT_EQ(variables.at("HitTimes"), 8);
    EXPECT_FALSE(variables.contains("CasterAtk"));
}

TEST(FormulaAllocationTest, AFormulaBoundBeforeAnEmptyingSeesTheNamesAsTheyAreNow) {
    // The entries of an emptied map go to other maps of the thread; a binding that kept their addresses would
    // read another map's values, or a name the map no longer holds.
    FormulaVariableMap variables{{"CasterAtk", 100}, {"TargetBaseDefence", 30}};
    FormulaEvaluator evaluator;
    evaluator.SetVariables(variables);
    const FormulaTokens tokens = evaluator.Tokenize("CasterAtk - TargetBaseDefence");
    EXPECT_EQ(evaluator.Evaluate(tokens), 70);

    variables.clear();
    FormulaVariableMap other{{"TargetBaseDefence", 5}, {"CasterAtk", 7}};  // takes the freed entries
    variables.Assign(std::string_view("CasterAtk"), 250);
    try {
        evaluator.Evaluate(tokens);
        ADD_FAILURE() << "TargetBaseDefence was found after the map was emptied";
    } catch (const FormulaException& e) {
        EXPECT_EQ(e.Kind(), FormulaErrorKind::UnknownVariable);
    }
    variables.Assign(std::string_view("TargetBaseDefence"), 50);
    EXPECT_EQ(evaluator.Evaluate(tokens), 200);
    EXPECT_EQ(other.at("CasterAtk"), 7);

    // Erasing by position hands back the next entry and keeps the rest.
    for (auto it = variables.begin(); it != variables.end();)
        it = it->first == "CasterAtk" ? variables.erase(it) : std::next(it);
    EXPECT_EQ(variables.size(), 1u);
    EXPECT_EQ(variables.at("TargetBaseDefence"), 50);
}

}  // namespace
}  // namespace platform
