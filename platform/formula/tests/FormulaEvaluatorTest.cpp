/*
 * Drives the formula evaluator through its public calls: formula text, or a token list parsed once
 * and run repeatedly, goes in, and a double or an exception comes out. The first three tests are
 * tables of text and expected value that share one checking helper and a default evaluator. The
 * later tests depend on the order of their steps, because they change seeds, variables or local
 * functions between evaluations and check that an existing token list follows the change. The last
 * test looks at the tokens alone, without evaluating them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "base/Exceptions.h"
#include "platform/formula/FormulaEvaluator.h"

namespace platform {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::nan("");

// The kind of expected value selects the comparison: NaN, infinity and zero are each checked
// differently from ordinary numbers.
struct ValueCase {
    const char* text;
    double expected;
};

// Each formula on one evaluator with the predefined functions, operators and constants.
void ExpectValues(std::span<const ValueCase> cases) {
    // The evaluator is shared by the whole table, so anything one formula left behind would show
    // in the results of those after it.
    FormulaEvaluator evaluator;
    for (const auto& c : cases) {
        // Every case fails from the same few lines below, so the trace is what names the formula
        // in a failure message.
        SCOPED_TRACE(c.text);
        const double value = evaluator.Evaluate(c.text);
        // NaN is unequal to itself, so neither equality macro could ever pass for it.
        if (std::isnan(c.expected)) {
            EXPECT_TRUE(std::isnan(value)) << value;
        } else if (std::isinf(c.expected) || c.expected == 0) {
            // The tolerant comparison counts neighbouring doubles, so it would take the largest
            // finite value for infinity and a tiny denormal for 0. Exact equality rules both out,
            // though it still accepts -0 where 0 is expected.
            EXPECT_EQ(value, c.expected);
        } else {
            // Allows four units in the last place, which leaves room for rounding in functions
            // such as root and tan.
            EXPECT_DOUBLE_EQ(value, c.expected);
        }
    }
}

TEST(FormulaEvaluatorTest, OperatorsPrecedenceAndNumbers) {
    // In 2^-1^2 the right-hand power comes first: 1^2 is 1, the sign makes it -1, and 2^-1 is 0.5,
    // whereas grouping from the left would give 0.25. The small-divisor limit is strict, so 1/1e-8
    // still divides while 1/-9.9e-9 gives 0. The remainder operator does not share that rule: 5 %
    // 0 is NaN. Literals too large or too small for a double become infinity or 0 instead of
    // raising an error.
    const ValueCase cases[] = {
        {"1+2", 3},
        {"5-7", -2},
        {"6*7", 42},
        {"7/2", 3.5},
        {"7:2", 3.5},
        {"2^10", 1024},
        {"1-2-3", -4},
        {"8/4/2", 1},
        {"2+3*4", 14},
        {"(2+3)*4", 20},
        {"2*3^2", 18},
        {"2 \u2212 5", -3},
        // remainder of truncated division takes the dividend's sign
        {"-7 % 3", -1},
        {"7 % -3", 1},
        {"7 % 3", 1},
        {"-7.5 % 2", -1.5},
        {"5 % 0", kNaN},
        // power is right-associative and binds tighter than a sign
        {"2^3^2", 512},
        {"-2^2", -4},
        {"(-2)^2", 4},
        {"2^-1", 0.5},
        {"2^-1^2", 0.5},
        {"-2*3", -6},
        {"2*-3", -6},
        {"--2", 2},
        {"+3", 3},
        {"-(1+2)", -3},
        // divisors below 1e-8 in magnitude give 0
        {"1/0", 0},
        {"1:1e-9", 0},
        {"1/-9.9e-9", 0},
        {"0/0", 0},
        {"1/1e-8", 1e8},
        {"2:-1e-7", -2e7},
        {"1.5e2", 150},
        {".5", 0.5},
        {"5.", 5},
        {"2E-3", 0.002},
        {"1e+2", 100},
        {" \t12 \n", 12},
        {"1e999", kInf},
        {"-1e999", -kInf},
        {"1e-999", 0},
        {"0.000000001e-400", 0},
    };
    ExpectValues(cases);
}

TEST(FormulaEvaluatorTest, ComparisonsAndTheirTolerance) {
    // A comparison yields 1 or 0, which the next operator takes as a number: 3>2>1 becomes 1>1 and
    // so 0. The offsets 5e-9 and 2e-8 lie on either side of the tolerance. Equal infinities need
    // care, since their difference is NaN and a test on the difference alone would call them
    // unequal.
    const ValueCase cases[] = {
        {"3>2", 1},
        {"2>2", 0},
        {"2<3", 1},
        {"2<2", 0},
        // > and < are exact even inside the tolerance
        {"2 < 2+1e-12", 1},
        {"2+1e-12 > 2", 1},
        {"1 >= 1+5e-9", 1},
        {"1 >= 1+2e-8", 0},
        {"1 \u2265 1", 1},
        {"2>=1", 1},
        {"1+5e-9 <= 1", 1},
        {"1+2e-8 <= 1", 0},
        {"1 \u2264 2", 1},
        {"3<=2", 0},
        {"1 = 1+5e-9", 1},
        {"1 == 1+2e-8", 0},
        {"1 == 1-5e-9", 1},
        {"1e999 = 1e999", 1},
        {"0/0 = 0", 1},
        {"1 != 1+5e-9", 0},
        {"1 \u2260 1+2e-8", 1},
        {"1 != 1", 0},
        {"1 != 2", 1},
        // comparisons bind loosest and chain from the left
        {"1+2>2", 1},
        {"2*3 = 6", 1},
        {"1<2<3", 1},
        {"3>2>1", 0},
        {"(1<2)*5", 5},
    };
    ExpectValues(cases);
}

TEST(FormulaEvaluatorTest, FunctionsAndConstants) {
    // rem takes the quotient to the nearest integer, ties to even, unlike the truncating %
    // operator: 5/3 goes to 2, leaving 5-6 = -1, and 7/2 goes to 4, leaving 7-8 = -1. round takes
    // halves away from zero, so -2.5 gives -3. In the NaN case of max, 0/0 adds only 0 and
    // sqrt(-1) supplies the NaN, which must not be lost against the 4.
    const ValueCase cases[] = {
        {"abs(-3)", 3},
        {"sign(-2)", -1},
        {"sign(0)", 0},
        {"sign(5)", 1},
        {"sqrt(16)", 4},
        {"sqrt(-1)", kNaN},
        {"exp(0)", 1},
        {"exp(1)", std::exp(1.0)},
        {"ln(e)", 1},
        {"ln(0)", -kInf},
        {"log(1000)", 3},
        {"log(8, 2)", 3},
        {"log(81, 3)", 4},
        {"log(5, 1)", kNaN},
        {"pow(2, 5)", 32},
        {"root(27, 3)", 3},
        {"root(16, 2)", 4},
        {"rem(5, 3)", -1},
        {"rem(7, 2)", -1},
        {"rem(-7, 3)", -1},
        {"floor(-1.5)", -2},
        {"ceil(1.2)", 2},
        {"ceiling(-1.2)", -1},
        {"round(2.5)", 3},
        {"round(-2.5)", -3},
        {"round(1.4)", 1},
        {"round(0.5)", 1},
        {"truncate(-1.7)", -1},
        {"truncate(1.7)", 1},
        {"min(3, 1, 2)", 1},
        {"max(3, 1, 2)", 3},
        {"min(-1, 4)", -1},
        {"max(0/0+sqrt(-1), 4)", kNaN},
        {"sin(pi/2)", 1},
        {"cos(0)", 1},
        {"tan(pi/4)", std::tan(kPi / 4)},
        {"asin(1)", kPi / 2},
        {"arcsin(0.5)", std::asin(0.5)},
        {"acos(0.5)", std::acos(0.5)},
        {"arccos(0)", kPi / 2},
        {"atan(1)", kPi / 4},
        {"arctan(-1)", -kPi / 4},
        {"sinh(1)", std::sinh(1.0)},
        {"cosh(1)", std::cosh(1.0)},
        {"tanh(0.5)", std::tanh(0.5)},
        {"pi", kPi},
        {"e", std::exp(1.0)},
        {"tao", 2 * kPi},
        {"phi", (1 + std::sqrt(5.0)) / 2},
        {"major", (std::sqrt(5.0) - 1) / 2},
        {"minor", (3 - std::sqrt(5.0)) / 2},
        {"pitograd", 180 / kPi},
        {"piofgrad", kPi / 180},
        {"phi - major", 1},
        {"major + minor", 1},
        {"pitograd * piofgrad", 1},
        {"max(floor(2.7), ceil(1.1), -pi)", 2},
        {"(100+12*12.5)*1.05^floor(12/10)", 262.5},
    };
    ExpectValues(cases);
}

TEST(FormulaEvaluatorTest, RandomComesFromTheSeededGenerator) {
    FormulaEvaluator a, b;
    a.SetRandomSeed(42);
    b.SetRandomSeed(42);
    // The list is parsed by one evaluator and run on both, so it must not be tied to the one that
    // made it.
    const FormulaTokens tokens = a.Tokenize("random()");
    bool varied = false;
    double first = a.Evaluate(tokens);
    // The result is dropped, but the call is needed: it moves the second generator on by one draw,
    // or the pairs in the loop would be one step apart.
    b.Evaluate(tokens);
    for (int i = 0; i < 50; ++i) {
        const double x = a.Evaluate(tokens);
        EXPECT_EQ(x, b.Evaluate(tokens));
        EXPECT_GE(x, 0.0);
        EXPECT_LT(x, 1.0);
        // A generator stuck on one value would pass the other three checks, so at least one draw
        // has to differ from the first.
        varied |= x != first;
    }
    EXPECT_TRUE(varied);
}

TEST(FormulaEvaluatorTest, TokenListReadsTheCallersMapByReference) {
    FormulaVariableMap variables{{"level", 1}};
    FormulaEvaluator evaluator;
    // The evaluator goes on reading this map, so the map has to outlive its use; declaring it
    // before the evaluator ensures that.
    evaluator.SetVariables(variables);
    const FormulaTokens tokens = evaluator.Tokenize("(100+level*12.5)*1.05^floor(level/10)");
    EXPECT_DOUBLE_EQ(evaluator.Evaluate(tokens), 112.5);
    variables["level"] = 20;
    // With level 20 the base is 100+250 = 350 and the exponent is floor(20/10) = 2.
    EXPECT_DOUBLE_EQ(evaluator.Evaluate(tokens), 350 * 1.05 * 1.05);

    // A name that appears only later, and a rehash of the map, are seen too.
    const FormulaTokens later = evaluator.Tokenize("bonus + level");
    // An unknown name passes tokenizing and fails only when evaluated, so the same list works once
    // the name exists.
    EXPECT_THROW(evaluator.Evaluate(later), FormulaException);
    for (int i = 0; i < 100; ++i) variables["filler" + std::to_string(i)] = i;
    variables["bonus"] = 0.5;
    EXPECT_DOUBLE_EQ(evaluator.Evaluate(later), 20.5);

    // SetVariable writes into the caller's map; ResetVariables goes back to the evaluator's own table.
    evaluator.SetVariable("level", 3);
    EXPECT_EQ(variables["level"], 3);
    evaluator.ResetVariables();
    // The earlier write went to the caller's map, so the evaluator's own table has no level yet.
    EXPECT_FALSE(evaluator.GetVariable("level").has_value());
    evaluator.SetVariable("level", 7);
    EXPECT_EQ(evaluator.GetVariable("level"), 7);
    EXPECT_EQ(variables["level"], 3);
    EXPECT_DOUBLE_EQ(evaluator.Evaluate("level*2"), 14);
}

TEST(FormulaEvaluatorTest, VariablesShadowConstantsAndFeaturesCanBeLeftOut) {
    FormulaEvaluator evaluator;
    evaluator.SetVariable("e", 5);
    // The constant would give about 5.44 here, so 10 shows that the variable was read.
    EXPECT_EQ(evaluator.Evaluate("e*2"), 10);

    FormulaEvaluator bare(FormulaFeatures{.functions = false, .operators = true, .constants = false});
    // Caught by hand because EXPECT_THROW cannot inspect the error; FAIL ends the test if nothing
    // is thrown.
    try {
        bare.Evaluate("pi");
        FAIL() << "pi without constants";
    } catch (const FormulaException& error) {
        // Without constants, pi is a plain name that has no value, hence this kind.
        EXPECT_EQ(error.Kind(), FormulaErrorKind::UnknownVariable);
    }
    try {
        bare.Evaluate("1 + floor(2)");
        FAIL() << "floor without functions";
    } catch (const FormulaException& error) {
        // Positions count from 1: floor starts at index 4 of the text and is reported at 5.
        EXPECT_STREQ(error.what(), "Unknown function \"floor\" at position 5 in formula \"1 + floor(2)\"");
    }

    FormulaEvaluator noOperators(FormulaFeatures{.functions = true, .operators = false, .constants = true});
    // The parentheses and comma of a call still work with operators turned off.
    EXPECT_EQ(noOperators.Evaluate("max(pi, 1)"), kPi);
    try {
        noOperators.Evaluate("max(1, 2) >= 1");
        FAIL() << "an operator without operators";
    } catch (const FormulaException& error) {
        EXPECT_EQ(error.Kind(), FormulaErrorKind::OperatorsDisabled);
        EXPECT_STREQ(error.what(), "Operator \">=\" is not available at position 11 in formula \"max(1, 2) >= 1\"");
    }
    // A token list made elsewhere is refused at evaluation as well.
    EXPECT_THROW(noOperators.Evaluate(evaluator.Tokenize("1+1")), FormulaException);
}

TEST(FormulaEvaluatorTest, LocalFunctions) {
    FormulaEvaluator evaluator;
    evaluator.SetVariable("EffectTargetTimes", 2);
    // Shaped like a skill effect's attenuation: it checks its own arguments and reads the evaluator's map.
    evaluator.RegisterFunction("attenuate", [&evaluator](std::span<const double> a) {
        if (a.size() < 2) throw IndexOutOfRangeException();
        // With the variable at 2, 10*0.55 = 5.5 is floored to 5, and the formula adds 1 to give 6.
        // At 1 the first argument passes through unchanged, giving 11.
        return evaluator.GetVariable("EffectTargetTimes").value_or(0) > 1 ? std::max(1.0, std::floor(a[0] * a[1]))
                                                                          : a[0];
    });
    const FormulaTokens tokens = evaluator.Tokenize("attenuate(10, 0.55) + 1");
    EXPECT_EQ(evaluator.Evaluate(tokens), 6);
    evaluator.SetVariable("EffectTargetTimes", 1);
    EXPECT_EQ(evaluator.Evaluate(tokens), 11);
    // The function's own exception type reaches the caller, not wrapped in a FormulaException.
    EXPECT_THROW(evaluator.Evaluate("attenuate(3)"), IndexOutOfRangeException);

    // Starts at a value the call below cannot produce, so a 0 afterwards proves that the function
    // ran with an empty span.
    size_t seen = 99;
    evaluator.RegisterFunction("count", [&seen](std::span<const double> a) {
        seen = a.size();
        return 0.0;
    });
    EXPECT_EQ(evaluator.Evaluate("count()"), 0);
    EXPECT_EQ(seen, 0u);

    // A local function takes precedence over a predefined one, which returns when it is removed; its alias
    // stays predefined meanwhile.
    evaluator.RegisterFunction("ceil", [](std::span<const double>) { return -1.0; });
    // The local ceil gives -1 and the predefined ceiling gives 2, which add up to 1.
    EXPECT_EQ(evaluator.Evaluate("ceil(1.5) + ceiling(1.5)"), 1);
    evaluator.RemoveFunction("ceil");
    EXPECT_EQ(evaluator.Evaluate("ceil(1.5)"), 2);
    evaluator.ClearFunctions();
    EXPECT_THROW(evaluator.Evaluate("count()"), FormulaException);

    // A name starting with a digit, an empty name and a null function are refused at registration,
    // before any formula can call them.
    EXPECT_THROW(evaluator.RegisterFunction("2x", [](std::span<const double>) { return 0.0; }), ArgumentException);
    EXPECT_THROW(evaluator.RegisterFunction("", [](std::span<const double>) { return 0.0; }), ArgumentException);
    EXPECT_THROW(evaluator.RegisterFunction("f", nullptr), ArgumentException);
}

TEST(FormulaEvaluatorTest, NestedEvaluationAndDeepFormulas) {
    FormulaEvaluator evaluator;
    // A local function evaluating on the same evaluator must not disturb the outer evaluation's values.
    evaluator.RegisterFunction(
        "inner", [&evaluator](std::span<const double> a) { return a[0] + evaluator.Evaluate("(1+(2+(3+4)))*10"); });
    // inner(1) is 1 + 10*10 = 101. While it runs, the outer 5, 6 and 7 are still waiting for their
    // operators, and a nested run that overwrote them would change the total of 635.
    EXPECT_EQ(evaluator.Evaluate("5 + 6 * (7 + inner(1) - max(1, 2, 3))"), 5 + 6 * (7 + 101 - 3));

    // 150 pending additions need more stack than an ordinary formula.
    std::string deep;
    // Each opening bracket leaves a 1 and its addition pending until the innermost 1 is reached,
    // so 151 ones are summed.
    for (int i = 0; i < 150; ++i) deep += "1+(";
    deep += "1";
    deep += std::string(150, ')');
    EXPECT_EQ(evaluator.Evaluate(deep), 151);
}

TEST(FormulaEvaluatorTest, TokensAsWritten) {
    const FormulaTokens tokens = FormulaTokens::Parse("max(a,2.50)>=-1 \u2264 x");
    std::vector<std::string> texts;
    for (const auto& token : tokens.Tokens()) texts.push_back(token.text);
    // The two characters of >= stay together, while the minus after it is a token of its own and
    // not part of the number.
    EXPECT_EQ(texts, (std::vector<std::string>{"max", "(", "a", ",", "2.50", ")", ">=", "-", "1", "\u2264", "x"}));
    // The text keeps the trailing zero of 2.50, and the parsed number is stored beside it.
    EXPECT_EQ(tokens.Tokens()[4].value, 2.5);
    EXPECT_EQ(tokens.Tokens()[9].op, FormulaOp::LessEqual);
}

}  // namespace
}  // namespace platform
