// Compiled programs against the token lists they come from: the same value, bit for bit, or the same error
// (kind, text and position) for every formula, with every feature set, and after the binding has gone stale.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/formula/FormulaEvaluator.h"
#include "testsupport/TestData.h"

namespace platform {
namespace {

// A value or the error of one evaluation.
struct Outcome {
    std::optional<double> value;
    std::string error;  // what(), with the kind and position appended
};

bool operator==(const Outcome& a, const Outcome& b) {
    if (a.value.has_value() != b.value.has_value() || a.error != b.error) return false;
    if (!a.value) return true;
    return std::isnan(*a.value) ? std::isnan(*b.value)
                                : std::bit_cast<uint64_t>(*a.value) == std::bit_cast<uint64_t>(*b.value);
}

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    return o.value ? out << *o.value : out << "error: " << o.error;
}

template <class Run>
Outcome OutcomeOf(Run run) {
    try {
        return {run(), {}};
    } catch (const FormulaException& e) {
        return {std::nullopt, std::string(e.what()) + " kind " + std::to_string(static_cast<int>(e.Kind())) +
                                  " position " + std::to_string(e.Position())};
    } catch (const std::exception& e) {
        return {std::nullopt, std::string("other: ") + e.what()};
    }
}

// Formulas of the evaluator's tests and of design data: arithmetic, comparisons, functions, constants, local
// functions, and every error that shows only when the program runs.
const std::vector<std::string>& Formulas() {
    static const std::vector<std::string> formulas{
        "1+2", "5-7", "6*7", "7/2", "7:2", "2^10", "1-2-3", "8/4/2", "2+3*4", "(2+3)*4", "2*3^2", "2 \u2212 5",
        "-7 % 3", "7 % -3", "-7.5 % 2", "5 % 0", "2^3^2", "-2^2", "(-2)^2", "2^-1", "--2", "+3", "-(1+2)", "1/0",
        "1:1e-9", "0/0", "1/1e-8", "1e999", "-1e999", "3>2", "2<2", "2 < 2+1e-12", "1 >= 1+5e-9", "1 \u2265 1",
        "1+2e-8 <= 1", "1 \u2264 2", "1 = 1+5e-9", "1 == 1+2e-8", "1e999 = 1e999", "0/0 = 0", "1 != 1+5e-9",
        "1 \u2260 1+2e-8", "1<2<3", "(1<2)*5", "abs(-3)", "sign(0)", "sqrt(-1)", "exp(1)", "ln(e)", "log(100)",
        "log(8, 2)", "log(2, 1)", "pow(2, 0.5)", "root(27, 3)", "rem(7, 4)", "floor(-1.5)", "ceil(1.5)", "ceiling(1.5)",
        "round(2.5)", "round(-2.5)", "truncate(-1.7)", "min(3, 1, 2)", "max(1, 0/0 - 0/0, 3)", "sin(pi/2)", "cos(0)",
        "tan(1)", "asin(1)", "arcsin(0.5)", "acos(0.5)", "arccos(0)", "atan(1)", "arctan(-1)", "sinh(1)", "cosh(1)",
        "tanh(1)", "tao + phi + major + minor + pitograd + piofgrad", "(100+level*12.5)*1.05^floor(level/10)",
        "(1+(2+(3+4)))*10", "5 + 6 * (7 + inner(1) - max(1, 2, 3))",
        "max(1, scale(CasterAtk, 1.2) - TargetDefence) * 1.05^floor(level/10) + (level >= 10) * pi % 7", "level * e",
        "pi", "repeat(5, 0.5)", "repeat()", "random() * 0 + 1", "floor(random())",
        // Pure arithmetic, which runs with its right operands folded into the operators: each operator on the
        // stack's top, on a number and on a bound name.
        "1 - level", "level / (level - 12)", "2^level", "level % 5 + 100 / level", "(level > 10) + (level <= 12)",
        "2*3 + 4*5 - (1+2)*(3-4)", "2^(1+1) / (8/(4/2))", "7 % (1+2)", "ceil(level / 7) * floor(-level / 7)",
        "max(level, 3, 2*level) - min(1, level) + abs(-level)", "-level^2 + -(level - 1) * -level",
        // A bound name with the number its operator takes, in one step, after other values and alone.
        "2 * (level + 0.25) - 3 / (level - 0.5) + (level * 1.5) ^ (level / 8)", "level / 0", "level / 1e-9",
        "level - 12", "level ^ 2 + level % 5",
        // A lone number as an operator's left operand, taken into the operator: each operator, nested, beside a
        // function of several arguments, and a number that stays on the stack under a call's arguments.
        "100 - level", "3 / level", "5 / (level - 12)", "2 ^ (level / 4)", "10 % (level + 1)", "3 > level",
        "2 * (3 + 4 * level)", "1 - (2 - (3 - level))", "max(2, level) * (1 + level)", "2 * max(1, level, 3)",
        "max(2, 3 * level, 4 - level) + 1.5 ^ floor(level / 10)",
        // Errors at run time, in program order: the first one reached is the one raised.
        "missing + 1", "1 + missing", "foo(1) + missing", "missing + foo(1)", "sqrt(1, 2)", "log()", "log(1, 2, 3)",
        "min(1)", "random(1)", "1 + Floor(1.5)", "Level * 2", "scale(1)", "inner(unknown)",
        "max(1, sqrt(1, 2), missing)"};
    return formulas;
}

struct FeatureSet {
    const char* name;
    FormulaFeatures features;
};

TEST(FormulaProgramTest, AProgramGivesWhatItsTokensGiveForEveryFormulaAndFeatureSet) {
    const FeatureSet sets[] = {
        {"everything", FormulaFeatures{}},
        {"no functions", FormulaFeatures{false, true, true}},
        {"no operators", FormulaFeatures{true, false, true}},
        {"no constants", FormulaFeatures{true, true, false}},
    };
    int32_t values = 0, errors = 0;
    for (const FeatureSet& set : sets) {
        SCOPED_TRACE(set.name);
        FormulaVariableMap variables{{"level", 12}, {"CasterAtk", 250}, {"TargetDefence", 40}};
        FormulaEvaluator evaluator(set.features);
        evaluator.SetVariables(variables);
        evaluator.RegisterFunction("scale", [](std::span<const double> a) {
            if (a.size() != 2) throw std::invalid_argument("scale takes two");
            return a[0] * a[1];
        });
        evaluator.RegisterFunction("inner",
                                   [&](std::span<const double> a) { return evaluator.Evaluate("level") + a[0]; });
        evaluator.RegisterFunction("repeat", [](std::span<const double> a) { return a.empty() ? -1 : a[0] * a[1]; });
        // A local function hides the predefined one of its name.
        evaluator.RegisterFunction("round", [](std::span<const double> a) { return a[0] * 10; });
        for (const std::string& text : Formulas()) {
            SCOPED_TRACE(text);
            std::optional<FormulaTokens> tokens;
            std::optional<FormulaProgram> program;
            const Outcome parsed = OutcomeOf([&] {
                tokens = evaluator.Tokenize(text);
                program = evaluator.Compile(*tokens);
                return 0.0;
            });
            if (!tokens || !program) {
                // Compile refuses exactly what Tokenize refuses.
                EXPECT_FALSE(parsed.error.empty());
                continue;
            }
            for (double level : {0.0, 12.0, 119.0}) {
                variables["level"] = level;
                evaluator.SetRandomSeed(7);
                const Outcome fromTokens = OutcomeOf([&] { return evaluator.Evaluate(*tokens); });
                evaluator.SetRandomSeed(7);
                const Outcome fromProgram = OutcomeOf([&] { return evaluator.Evaluate(*program); });
                EXPECT_EQ(fromProgram, fromTokens) << "level " << level;
                evaluator.SetRandomSeed(7);
                const Outcome byName = OutcomeOf([&] { return evaluator.EvaluateByName(*tokens); });
                EXPECT_EQ(fromTokens, byName) << "level " << level << ": the bound tokens against the lookups";
                ++(fromTokens.value ? values : errors);
            }
        }
    }
    // The table reaches both kinds of outcome in quantity.
    EXPECT_GT(values, 300);
    EXPECT_GT(errors, 60);
}

// Every text the sample design tables hold under a key that names a formula, in any nesting.
std::set<std::string> SampleTableFormulas() {
    std::set<std::string> formulas;
    const auto isFormulaKey = [](std::string key) {
        std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
        return key.find("formula") != std::string::npos;
    };
    const auto collect = [&](const auto& self, const nlohmann::json& value, bool underFormula) -> void {
        if (value.is_object()) {
            for (const auto& [key, member] : value.items()) self(self, member, underFormula || isFormulaKey(key));
        } else if (value.is_array()) {
            for (const auto& element : value) self(self, element, underFormula);
        } else if (value.is_string() && underFormula) {
            formulas.insert(value.get<std::string>());
        }
    };
    for (const auto& file : std::filesystem::directory_iterator(testsupport::SourceDir() / "content" / "sample")) {
        if (file.path().extension() != ".json") continue;
        collect(collect, nlohmann::json::parse(testsupport::ReadFile(file.path())), false);
    }
    return formulas;
}

// The design tables' formulas with every name they use bound (and once with none bound, where every name but a
// constant is unknown): the program and its tokens agree on each.
TEST(FormulaProgramTest, AProgramGivesWhatItsTokensGiveForEveryFormulaOfTheSampleTables) {
    const std::set<std::string> formulas = SampleTableFormulas();
    ASSERT_GT(formulas.size(), 20u) << "the sample tables hold the stat and level formulas";
    int32_t named = 0;
    for (const std::string& text : formulas) {
        SCOPED_TRACE(text);
        FormulaEvaluator evaluator;
        const FormulaTokens tokens = evaluator.Tokenize(text);
        FormulaVariableMap none;
        FormulaVariableMap bound;
        for (const FormulaInstruction& instruction : tokens.Program())
            if (instruction.op == FormulaOp::Name) bound.emplace(std::string(tokens.NameOf(instruction)), 0.0);
        if (!bound.empty()) ++named;
        for (FormulaVariableMap* variables : {&none, &bound}) {
            evaluator.SetVariables(*variables);
            const FormulaProgram program = evaluator.Compile(tokens);
            for (double scale : {1.0, 0.0, -3.0}) {
                // Distinct values per name, so a name read from the wrong slot shows.
                double value = 1.5;
                for (auto& [name, slot] : *variables) slot = (value += 7.25) * scale;
                const Outcome fromTokens = OutcomeOf([&] { return evaluator.Evaluate(tokens); });
                const Outcome fromProgram = OutcomeOf([&] { return evaluator.Evaluate(program); });
                EXPECT_EQ(fromProgram, fromTokens) << variables->size() << " names bound, scale " << scale;
                const Outcome byName = OutcomeOf([&] { return evaluator.EvaluateByName(tokens); });
                EXPECT_EQ(fromTokens, byName) << variables->size() << " names bound, scale " << scale;
            }
        }
    }
    EXPECT_GT(named, 10) << "most stat formulas read a variable";
}

TEST(FormulaProgramTest, AProgramReadsTheMapAsItIsAndNeverUsesAStaleBinding) {
    FormulaVariableMap variables{{"level", 1}};
    FormulaEvaluator evaluator;
    evaluator.SetVariables(variables);
    const FormulaProgram program = evaluator.Compile("level * 2 + e");
    const double e = std::exp(1.0);
    EXPECT_EQ(evaluator.Evaluate(program), 2 + e);
    variables["level"] = 5;
    EXPECT_EQ(evaluator.Evaluate(program), 10 + e) << "the value as it is when the program runs";

    // A variable added after compiling hides the constant it names, as it does for the tokens.
    variables["e"] = 100;
    EXPECT_EQ(evaluator.Evaluate(program), 110);
    variables.erase("e");

    const FormulaProgram calls = evaluator.Compile("twice(level) + floor(1.5)");
    EXPECT_THROW(evaluator.Evaluate(calls), FormulaException) << "twice is unknown when compiled and when run";
    evaluator.RegisterFunction("twice", [](std::span<const double> a) { return a[0] * 2; });
    EXPECT_EQ(evaluator.Evaluate(calls), 11) << "registered after compiling";
    evaluator.RegisterFunction("floor", [](std::span<const double>) { return 100.0; });
    EXPECT_EQ(evaluator.Evaluate(calls), 110) << "a local function hides floor after compiling";
    evaluator.ClearFunctions();
    EXPECT_THROW(evaluator.Evaluate(calls), FormulaException);

    // Another map, or another evaluator, is read by name.
    FormulaVariableMap other{{"level", 7}};
    evaluator.SetVariables(other);
    EXPECT_EQ(evaluator.Evaluate(program), 14 + e);
    FormulaEvaluator second;
    second.SetVariable("level", 3);
    EXPECT_EQ(second.Evaluate(program), 6 + e);

    // A default-made program has nothing to run.
    EXPECT_THROW(evaluator.Evaluate(FormulaProgram{}), FormulaException);
}

// A number raised to a variable power keeps the powers it has computed: each must be pow's own result, at whole and
// half exponents inside the kept range and outside it, at its edges, at -0, infinities and NaN, for every kind of
// base, when first computed and when read again; and a number computed from numbers alone is what the steps give.
TEST(FormulaProgramTest, KeptPowersAndFoldedNumbersAreWhatTheStepsGive) {
    const char* formulas[] = {"1.05 ^ x",
                              "0.5 ^ x",
                              "-1.5 ^ x",
                              "(-1.5) ^ x",
                              "0 ^ x",
                              "(0-0) ^ x",
                              "1 ^ x",
                              "10 ^ x",
                              "(1/0) ^ x",
                              "(0/0) ^ x",
                              "(1+0.05) ^ floor(x / 10) * 2",
                              "2 ^ (x - 1) + 3 ^ (x / 2)",
                              "(2 + 3 * 4) ^ x - 2 ^ 3 ^ 2 + floor(-7 / 2) - -(1.5)"};
    std::vector<double> exponents{-0.0,
                                  0.0,
                                  1,
                                  2,
                                  0.5,
                                  1.5,
                                  -0.5,
                                  -1,
                                  -3,
                                  7,
                                  12,
                                  30.5,
                                  100,
                                  159.5,
                                  160,
                                  159.75,
                                  -32,
                                  -32.5,
                                  -31.5,
                                  0.25,
                                  1e-300,
                                  -1e-300,
                                  1e300,
                                  -1e300,
                                  std::nextafter(2.0, 3.0),
                                  std::nextafter(2.0, 1.0),
                                  1.0 / 0.0,
                                  -1.0 / 0.0,
                                  std::nan("")};
    for (int32_t half = -80; half < 340; ++half) exponents.push_back(half / 2.0);
    for (const char* text : formulas) {
        SCOPED_TRACE(text);
        FormulaVariableMap variables{{"x", 0}};
        FormulaEvaluator evaluator;
        evaluator.SetVariables(variables);
        const FormulaProgram program = evaluator.Compile(text);
        for (int round = 0; round < 2; ++round) {  // computed, then read back
            for (double x : exponents) {
                variables["x"] = x;
                const Outcome byName = OutcomeOf([&] { return evaluator.EvaluateByName(program.Tokens()); });
                const Outcome fromProgram = OutcomeOf([&] { return evaluator.Evaluate(program); });
                ASSERT_EQ(fromProgram, byName) << "x " << x << " round " << round;
            }
        }
    }
}

// A token list keeps the program its evaluation bound; it must never read a value through an address that moved or
// went. Each case makes the address go while the names and the map's size stay as they were, which a binding kept
// by address and size alone would not notice (and the address sanitizer would report).
TEST(FormulaProgramTest, AKeptBindingNeverReadsAValueThatMovedOrWent) {
    FormulaEvaluator evaluator;
    const FormulaTokens tokens = evaluator.Tokenize("level * 2 + bonus");

    // A map destroyed and another made, of the same names and size, very likely at the same address.
    for (double level : {1.0, 2.0, 3.0}) {
        auto variables = std::make_unique<FormulaVariableMap>(FormulaVariableMap{{"level", level}, {"bonus", 0.5}});
        evaluator.SetVariables(*variables);
        EXPECT_EQ(evaluator.Evaluate(tokens), level * 2 + 0.5);
        evaluator.ResetVariables();
    }

    // A name erased and added again: the map's size is unchanged, the value's node is new.
    FormulaVariableMap variables{{"level", 4}, {"bonus", 1}};
    evaluator.SetVariables(variables);
    EXPECT_EQ(evaluator.Evaluate(tokens), 9);
    variables.erase("bonus");
    variables["bonus"] = 10;
    EXPECT_EQ(evaluator.Evaluate(tokens), 18);

    // The map's contents replaced by assignment, and by a move from another map.
    variables = FormulaVariableMap{{"level", 5}, {"bonus", 2}};
    EXPECT_EQ(evaluator.Evaluate(tokens), 12);
    FormulaVariableMap moved(std::move(variables));
    variables = FormulaVariableMap{{"level", 6}, {"bonus", 3}};
    EXPECT_EQ(evaluator.Evaluate(tokens), 15) << "the map in use, not the one its values moved to";

    // Another evaluator, made where one was destroyed, binds anew.
    for (double level : {7.0, 8.0}) {
        auto other = std::make_unique<FormulaEvaluator>();
        other->SetVariable("level", level);
        other->SetVariable("bonus", 0);
        EXPECT_EQ(other->Evaluate(tokens), level * 2);
    }
    EXPECT_EQ(evaluator.Evaluate(tokens), 15);

    // A copy of the tokens binds anew; an assigned list drops the binding of the program it had.
    FormulaTokens copy = tokens;
    EXPECT_EQ(evaluator.Evaluate(copy), 15);
    const FormulaTokens difference = evaluator.Tokenize("bonus - level");
    copy = difference;
    EXPECT_EQ(evaluator.Evaluate(copy), -3);
}

// A name hashed once stands for its text: it finds the entry the text finds, setting a name the map holds keeps
// the map's version (a bound program stays valid and reads the new value), and adding one changes it, so a program
// that met the name as unknown binds anew and sees it. Long names (kept on the heap) and short ones alike.
TEST(FormulaProgramTest, AHashedNameActsAsItsText) {
    for (const std::string& name : {std::string("b"), std::string("TargetBaseDefence"), std::string(40, 'x')}) {
        FormulaEvaluator evaluator;
        const FormulaTokens tokens = evaluator.Tokenize("level * 2 + " + name);
        FormulaVariableMap variables{{"level", 4}};
        evaluator.SetVariables(variables);
        EXPECT_THROW(evaluator.Evaluate(tokens), FormulaException) << name << " is not in the map yet";

        const FormulaName level("level");
        const FormulaName added(name);
        uint64_t version = variables.Version();
        variables.Assign(level, 5);
        EXPECT_EQ(variables.Version(), version) << "a held name only changes its value";
        EXPECT_EQ(variables.at("level"), 5);

        variables.Assign(added, 1);
        EXPECT_NE(variables.Version(), version) << "an added name changes the version";
        EXPECT_EQ(variables.size(), 2u);
        EXPECT_EQ(evaluator.Evaluate(tokens), 11);
        version = variables.Version();
        variables.Assign(added, 3);
        EXPECT_EQ(variables.Version(), version);
        EXPECT_EQ(evaluator.Evaluate(tokens), 13) << "the bound program reads the value set through the name";

        ASSERT_NE(variables.find(added), variables.end());
        EXPECT_EQ(&variables.find(added)->second, &variables.at(name));
        EXPECT_EQ(std::as_const(variables).find(FormulaName("levels")), variables.end());
        variables.erase(name);
        EXPECT_EQ(variables.find(added), variables.end()) << "an erased name is not found by its hashed form";
        EXPECT_THROW(evaluator.Evaluate(tokens), FormulaException);
    }
}

// A map that keeps some names in slots shows, after every change, what a map without slots shows: the same names
// and values, found by text and by hashed name, and the same value or error (text and position) from a formula
// bound once and kept, so a slot set or emptied must bind the program anew just as an entry added or erased does.
TEST(FormulaProgramTest, AMapWithSlotsShowsWhatAMapWithoutThemShows) {
    static const FormulaSlotNames slots{"a", "CasterAtk", "TriggerTalentCompanion"};
    const std::vector<std::string> names{"a", "CasterAtk", "TriggerTalentCompanion", "b", "eventType-RoundOver"};
    using Change = std::function<void(FormulaVariableMap&)>;
    const std::vector<std::pair<std::string, Change>> changes{
        {"assign a slot's own name", [](auto& m) { m.Assign(slots[1], 3); }},
        {"assign by a name hashed apart", [](auto& m) { m.Assign(FormulaName("a"), 2); }},
        {"assign by text", [](auto& m) { m.Assign("TriggerTalentCompanion", 0.5); }},
        {"add an entry", [](auto& m) { m["b"] = 7; }},
        {"add an event name", [](auto& m) { m.insert_or_assign("eventType-RoundOver", 1); }},
        {"set a held slot again", [](auto& m) { m.Assign(slots[1], 30); }},
        {"assign a run of held slots",
         [](auto& m) {
             m.AssignSlots(slots[1], std::vector<double>{31, 0.25});
         }},
        {"assign a run, one slot of it unset",
         [](auto& m) {
             m.erase("TriggerTalentCompanion");
             m.AssignSlots(slots[0], std::vector<double>{2, 31, 0.25});
         }},
        {"erase a slot by text", [](auto& m) { EXPECT_EQ(m.erase("a"), 1u); }},
        {"erase an unset slot", [](auto& m) { EXPECT_EQ(m.erase("a"), 0u); }},
        {"operator[] adds a slot as 0", [](auto& m) { m["a"] += 4; }},
        {"emplace a held slot keeps it", [](auto& m) { EXPECT_FALSE(m.emplace(std::string("a"), 9.0).second); }},
        {"erase a slot through its iterator",
         [](auto& m) { m.erase(FormulaVariableMap::const_iterator(m.find("CasterAtk"))); }},
        {"erase while walking",
         [](auto& m) {
             for (auto it = m.begin(); it != m.end();) it = it->first == "b" ? m.erase(it) : std::next(it);
         }},
        {"emplace an unset slot", [](auto& m) { EXPECT_TRUE(m.emplace(std::string("CasterAtk"), 6.0).second); }},
        {"assign a copy", [](auto& m) { m = FormulaVariableMap(m); }},
        {"clear", [](auto& m) { m.clear(); }},
        {"assign a run of unset slots",
         [](auto& m) {
             m.AssignSlots(slots[1], std::vector<double>{2, 3});
         }},
        {"erase the run by text",
         [](auto& m) {
             EXPECT_EQ(m.erase("CasterAtk"), 1u);
             EXPECT_EQ(m.erase("TriggerTalentCompanion"), 1u);
         }},
        {"set after clearing", [](auto& m) { m.Assign(slots[0], 1); }},
    };

    FormulaVariableMap slotted(slots);
    FormulaVariableMap plain;
    FormulaEvaluator slottedEvaluator;
    FormulaEvaluator plainEvaluator;
    slottedEvaluator.SetVariables(slotted);
    plainEvaluator.SetVariables(plain);
    const std::string formula = "a + CasterAtk * 2 + TriggerTalentCompanion + b";
    const FormulaTokens slottedTokens = slottedEvaluator.Tokenize(formula);
    const FormulaTokens plainTokens = plainEvaluator.Tokenize(formula);
    const auto contents = [](const FormulaVariableMap& m) {
        std::set<std::pair<std::string, double>> shown;
        for (const auto& [name, value] : m) shown.emplace(name, value);
        EXPECT_EQ(shown.size(), m.size());
        return shown;
    };
    for (const auto& [what, change] : changes) {
        change(slotted);
        change(plain);
        EXPECT_EQ(contents(slotted), contents(plain)) << what;
        EXPECT_EQ(slotted.empty(), plain.empty()) << what;
        for (const std::string& name : names) {
            EXPECT_EQ(slotted.contains(name), plain.contains(name)) << what << ": " << name;
            const auto found = std::as_const(slotted).find(FormulaName(name));
            EXPECT_EQ(found != slotted.end(), plain.contains(name)) << what << ": " << name;
            if (plain.contains(name)) EXPECT_EQ(slotted.at(name), plain.at(name)) << what << ": " << name;
        }
        EXPECT_EQ(OutcomeOf([&] { return slottedEvaluator.Evaluate(slottedTokens); }),
                  OutcomeOf([&] { return plainEvaluator.Evaluate(plainTokens); }))
            << what;
    }
    EXPECT_THROW(slotted.at("CasterAtk"), std::out_of_range) << "an unset slot is absent";

    // A map moved from is left empty and without slots; the names then go to its entries.
    FormulaVariableMap moved(std::move(slotted));
    EXPECT_EQ(moved.at("a"), 1);
    EXPECT_TRUE(slotted.empty());
    slotted["a"] = 5;
    EXPECT_EQ(slotted.at("a"), 5);
    EXPECT_EQ(moved.at("a"), 1);

    EXPECT_THROW(FormulaSlotNames({"a", "b", "a"}), std::invalid_argument);
    EXPECT_THROW(slots.Name("b"), std::invalid_argument);
    EXPECT_EQ(&slots.Run({"CasterAtk", "TriggerTalentCompanion"}), &slots[1]);
    EXPECT_EQ(&slots.Run({"a"}), &slots[0]);
    EXPECT_THROW(slots.Run({"a", "TriggerTalentCompanion"}), std::invalid_argument) << "a gap";
    EXPECT_THROW(slots.Run({"CasterAtk", "a"}), std::invalid_argument) << "out of order";
    EXPECT_THROW(slots.Run({"CasterAtk", "b"}), std::invalid_argument) << "not listed";
}

// A slotted map emptied and filled again, as each skill application's is, keeps the bindings of formulas whose slots
// come back set as they were; every other change binds anew. After each round every formula gives what reading it by
// name gives: a slot left unset is unknown again (or the constant it names), one newly set is read, an entry added
// or gone is seen, and values set in a later round are the ones read.
TEST(FormulaProgramTest, AMapFilledAgainWithTheSameSlotsKeepsItsBindingsExactly) {
    static const FormulaSlotNames slots{"a", "b", "pi", "c"};
    using Fill = std::function<void(FormulaVariableMap&)>;
    const std::vector<std::pair<std::string, Fill>> rounds{
        {"a and b",
         [](auto& m) {
             m.Assign(slots[0], 1);
             m.Assign(slots[1], 2);
         }},
        {"a and b again, other values",
         [](auto& m) {
             m.Assign(slots[1], 4);
             m.Assign(slots[0], 3);
         }},
        {"c set as well",
         [](auto& m) {
             m.Assign(slots[0], 5);
             m.Assign(slots[1], 6);
             m.Assign(slots[3], 1);
         }},
        {"pi set, hiding the constant",
         [](auto& m) {
             m.Assign(slots[0], 1);
             m.Assign(slots[1], 2);
             m.Assign(slots[2], 10);
         }},
        {"pi unset again",
         [](auto& m) {
             m.Assign(slots[0], 1);
             m.Assign(slots[1], 2);
         }},
        {"b left unset", [](auto& m) { m.Assign(slots[0], 7); }},
        {"an entry added",
         [](auto& m) {
             m.Assign(slots[0], 2);
             m.Assign(slots[1], 3);
             m["x"] = 4;
         }},
        {"the entry gone",
         [](auto& m) {
             m.Assign(slots[0], 2);
             m.Assign(slots[1], 3);
         }},
        {"b erased and set within the round",
         [](auto& m) {
             m.Assign(slots[0], 2);
             m.Assign(slots[1], 3);
             m.erase("b");
             m.Assign("b", 8);
         }},
        {"assigned a copy of itself",
         [](auto& m) {
             m.Assign(slots[0], 1);
             m.Assign(slots[1], 1);
             m = FormulaVariableMap(m);
         }},
        {"c by text",
         [](auto& m) {
             m.Assign(slots[0], 1);
             m.Assign(slots[1], 1);
             m.Assign("c", 9);
         }},
    };
    const std::vector<std::string> formulas{"a * 2 + b - pi", "a + c", "a + x", "b", "pi * c + 1"};

    FormulaVariableMap variables(slots);
    FormulaEvaluator evaluator;
    evaluator.SetVariables(variables);
    std::vector<FormulaTokens> tokens;
    for (const std::string& text : formulas) tokens.push_back(evaluator.Tokenize(text));
    for (const auto& [what, fill] : rounds) {
        variables.clear();
        fill(variables);
        for (size_t i = 0; i < formulas.size(); ++i) {
            EXPECT_EQ(OutcomeOf([&] { return evaluator.Evaluate(tokens[i]); }),
                      OutcomeOf([&] { return evaluator.EvaluateByName(tokens[i]); }))
                << what << ": " << formulas[i];
        }
    }
}

// A local function run by a bound program may change what the rest of the program reads: the map's names, the map in
// use, the functions, or the binding itself by evaluating the same tokens on another map. The rest reads by name then.
TEST(FormulaProgramTest, ALocalFunctionThatChangesTheBindingMidwayIsHonoured) {
    FormulaVariableMap variables{{"level", 2}, {"bonus", 1}};
    FormulaVariableMap other{{"level", 100}, {"bonus", 50}};
    FormulaEvaluator evaluator;
    evaluator.SetVariables(variables);
    const FormulaTokens* self = nullptr;
    evaluator.RegisterFunction("rename", [&](std::span<const double>) {
        variables.erase("bonus");
        variables["bonus"] = 20;
        return 0.0;
    });
    evaluator.RegisterFunction("swap", [&](std::span<const double>) {
        evaluator.SetVariables(other);
        return 0.0;
    });
    evaluator.RegisterFunction("again", [&](std::span<const double> a) {
        if (a[0] > 0) return 0.0;
        // The same tokens on another map, then the map restored.
        evaluator.SetVariables(other);
        const double inner = evaluator.Evaluate(*self);
        evaluator.SetVariables(variables);
        return inner * 0;
    });
    const FormulaTokens renamed = evaluator.Tokenize("rename() + bonus");
    EXPECT_EQ(evaluator.Evaluate(renamed), 20);
    const FormulaTokens swapped = evaluator.Tokenize("level + swap() + level");
    EXPECT_EQ(evaluator.Evaluate(swapped), 102);
    evaluator.SetVariables(variables);
    const FormulaTokens recursive = evaluator.Tokenize("level + again(level - 2) + bonus");
    self = &recursive;
    EXPECT_EQ(evaluator.Evaluate(recursive), 22);
    EXPECT_EQ(evaluator.Evaluate(recursive), 22) << "bound again to the first map";
}

}  // namespace
}  // namespace platform
