/*
 * Checks how malformed or unresolvable formulas fail: which FormulaErrorKind is raised, at which
 * position, with what message and at which stage. Text goes through Tokenize or Split, where
 * structural faults throw, and the resulting token list then goes to Evaluate, where names are
 * looked up. A table drives the one-call path from text to error. The other tests hold on to a
 * token list while the evaluator's variables and functions change, compare the two ways of
 * splitting, and probe the nesting limit from both sides.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/formula/FormulaEvaluator.h"

namespace platform {
namespace {

struct ErrorCase {
    std::string text;
    FormulaErrorKind kind;
    // Counted from 1. A fault at the end of the text lies one past the last character, so "1+"
    // gives 3 and the empty formula gives 1.
    int32_t position;
    std::string message;  // without the location, which every message ends with
};

TEST(FormulaErrorTest, EachMalformedFormulaNamesItsFaultFormulaAndPosition) {
    using K = FormulaErrorKind;
    // A missing ")" is reported at the "(" left open: in "((1)+2" the second one is closed, so the
    // position is 1. Argument count faults point at the function's name, not at the arguments,
    // hence 3 for "1+sqrt(1, 2)". With 300 nested "(" or "-", the fault falls on the 201st.
    const ErrorCase cases[] = {
        {"", K::UnexpectedEnd, 1, "Unexpected end of formula"},
        {"   ", K::UnexpectedEnd, 4, "Unexpected end of formula"},
        {"1+", K::UnexpectedEnd, 3, "Unexpected end of formula"},
        {"2^", K::UnexpectedEnd, 3, "Unexpected end of formula"},
        {"(1+2", K::UnbalancedParenthesis, 1, "Missing \")\" for \"(\""},
        {"((1)+2", K::UnbalancedParenthesis, 1, "Missing \")\" for \"(\""},
        {"min(1, 2", K::UnbalancedParenthesis, 4, "Missing \")\" for \"(\""},
        {"1+2)", K::UnbalancedParenthesis, 4, "Unmatched \")\""},
        {")", K::UnbalancedParenthesis, 1, "Unmatched \")\""},
        {"min(1))", K::UnbalancedParenthesis, 7, "Unmatched \")\""},
        {"1 2", K::UnexpectedToken, 3, "Unexpected \"2\""},
        {"2x", K::UnexpectedToken, 2, "Unexpected \"x\""},
        {"2e", K::UnexpectedToken, 2, "Unexpected \"e\""},
        {"1.2.3", K::UnexpectedToken, 4, "Unexpected \".3\""},
        {"1,2", K::UnexpectedToken, 2, "Unexpected \",\""},
        {"()", K::UnexpectedToken, 2, "Unexpected \")\""},
        {"(1+)", K::UnexpectedToken, 4, "Unexpected \")\""},
        {"max(1,)", K::UnexpectedToken, 7, "Unexpected \")\""},
        {"*3", K::UnexpectedToken, 1, "Unexpected \"*\""},
        {"1 ** 2", K::UnexpectedToken, 4, "Unexpected \"*\""},
        {"pi(", K::UnexpectedEnd, 4, "Unexpected end of formula"},
        {"(1)(2)", K::UnexpectedToken, 4, "Unexpected \"(\""},
        {"1 $ 2", K::InvalidCharacter, 3, "Invalid character \"$\""},
        {"1 ! 2", K::InvalidCharacter, 3, "Invalid character \"!\""},
        {".", K::InvalidCharacter, 1, "Invalid character \".\""},
        // positions count characters, not bytes
        {"1 \u2265 \u221A2", K::InvalidCharacter, 5, "Invalid character \"\u221A\""},
        {"1+\xff", K::InvalidCharacter, 3, "Invalid character \"\\xFF\""},
        {"1+\x01", K::InvalidCharacter, 3, "Invalid character \"\\x01\""},
        {"\u2265 1", K::UnexpectedToken, 1, "Unexpected \"\u2265\""},
        {"x + 1", K::UnknownVariable, 1, "Unknown variable \"x\""},
        {"(100+Level*2)", K::UnknownVariable, 6, "Unknown variable \"Level\""},
        {"2 * foo(1)", K::UnknownFunction, 5, "Unknown function \"foo\""},
        {"Floor(1.5)", K::UnknownFunction, 1, "Unknown function \"Floor\""},
        {"min(1)", K::ArgumentCount, 1, "Function \"min\" takes at least 2 arguments, not 1"},
        {"1+sqrt(1, 2)", K::ArgumentCount, 3, "Function \"sqrt\" takes 1 argument, not 2"},
        {"pow(2)", K::ArgumentCount, 1, "Function \"pow\" takes 2 arguments, not 1"},
        {"log()", K::ArgumentCount, 1, "Function \"log\" takes 1 or 2 arguments, not 0"},
        {"log(1,2,3)", K::ArgumentCount, 1, "Function \"log\" takes 1 or 2 arguments, not 3"},
        {"random(1)", K::ArgumentCount, 1, "Function \"random\" takes no arguments, not 1"},
        {std::string(300, '(') + "1" + std::string(300, ')'), K::TooDeep, 201, "Formula nests too deeply"},
        {std::string(300, '-') + "1", K::TooDeep, 201, "Formula nests too deeply"},
        {"2" + std::string(300, '^') + "2", K::UnexpectedToken, 3, "Unexpected \"^\""},
    };
    // Shared by all cases and given no variables or functions, so "x" and "foo" stay unknown. A
    // case that throws must leave it fit for the next one.
    FormulaEvaluator evaluator;
    // Each text is split a second time right after its list ended: a list left half split by a fault must not
    // pass for the text's list.
    for (const auto& c : cases)
        for (int round = 0; round < 2; ++round) {
            // Cut to 40 bytes because the nesting cases run to hundreds of characters.
            SCOPED_TRACE(c.text.substr(0, 40) + " round " + std::to_string(round));
            try {
                evaluator.Evaluate(c.text);
                // Reached only if Evaluate returns; it records the failure and lets the remaining
                // cases run.
                ADD_FAILURE() << "no error";
            } catch (const FormulaException& error) {
                EXPECT_EQ(error.Kind(), c.kind);
                EXPECT_EQ(error.Position(), c.position);
                EXPECT_EQ(error.Formula(), c.text);
                // For "1+" this builds: Unexpected end of formula at position 3 in formula "1+".
                EXPECT_EQ(std::string(error.what()),
                          c.message + " at position " + std::to_string(c.position) + " in formula \"" + c.text + "\"");
            }
        }
}

TEST(FormulaErrorTest, StructuralFaultsAreFoundWhenTokenisingNamesWhenEvaluating) {
    FormulaEvaluator evaluator;
    EXPECT_THROW(evaluator.Tokenize("(1"), FormulaException);
    // Names are resolved at evaluation, so a variable or function may be supplied after tokenising.
    const FormulaTokens tokens = evaluator.Tokenize("late(x)");
    // Both "late" and "x" are unknown here, so the check asks only for the exception type and does
    // not fix which name is reported first.
    EXPECT_THROW(evaluator.Evaluate(tokens), FormulaException);
    evaluator.SetVariable("x", 4);
    evaluator.RegisterFunction("late", [](std::span<const double> a) { return a[0] * 2; });
    // The same token list that just failed now gives 4 * 2 = 8, so a failed lookup must not stick
    // to the list.
    EXPECT_EQ(evaluator.Evaluate(tokens), 8);

    // An empty token list (never tokenised) is an error too, not a value from nowhere.
    try {
        evaluator.Evaluate(FormulaTokens{});
        ADD_FAILURE() << "no error";
    } catch (const FormulaException& error) {
        // Same text and position as for the empty formula in the table above.
        EXPECT_STREQ(error.what(), "Unexpected end of formula at position 1 in formula \"\"");
    }
}

TEST(FormulaErrorTest, ASplitListFailsAndEvaluatesAsATokenisedOne) {
    // The outcome of one way of splitting, then evaluating against a map set after the split: the values, or
    // the stage that failed and the error's text.
    const auto outcome = [](bool split, const FormulaFeatures& features, const std::string& text) -> std::string {
        FormulaEvaluator evaluator(features);
        FormulaVariableMap variables{{"x", 3}, {"y", 0.5}};
        // Declared outside the try so the handler can tell the stages apart: it is still empty if
        // splitting threw.
        std::optional<FormulaTokens> tokens;
        try {
            tokens = split ? evaluator.Split(text) : evaluator.Tokenize(text);
            evaluator.SetVariables(variables);
            const double first = evaluator.Evaluate(*tokens);
            // Written straight into the map after SetVariables, so the second evaluation must read
            // the map's current value instead of one kept from the first.
            variables.find("x")->second = 5;
            return std::to_string(first) + " then " + std::to_string(evaluator.Evaluate(*tokens));
        } catch (const FormulaException& error) {
            return (tokens ? "evaluating: " : "splitting: ") + std::string(error.what());
        }
    };
    const FormulaFeatures plain;
    const FormulaFeatures noOperators{.operators = false};
    const FormulaFeatures noFunctions{.functions = false};
    const char* texts[] = {"x * 2 + y", "max(x, 4) - y", "(x", "x ** 2", "z + 1", "x", "1 $ 2"};
    // Comparing outcome strings covers values, message and failing stage at once, under each
    // feature set.
    for (const FormulaFeatures* features : {&plain, &noOperators, &noFunctions})
        for (const char* text : texts)
            EXPECT_EQ(outcome(true, *features, text), outcome(false, *features, text)) << text;
    // The loop above would also pass if both ways were wrong alike, so these two pin actual
    // results: 3 * 2 + 0.5, then 5 * 2 + 0.5 once x is 5.
    EXPECT_EQ(outcome(true, plain, "x * 2 + y"), "6.500000 then 10.500000");
    EXPECT_EQ(outcome(true, noOperators, "x * 2"),
              "splitting: Operator \"*\" is not available at position 3 in formula \"x * 2\"");
}

TEST(FormulaErrorTest, PowerChainsNestAsDeepAsTheLimit) {
    std::string chain = "1";
    for (int i = 0; i < 150; ++i) chain += "^1";
    FormulaEvaluator evaluator;
    EXPECT_EQ(evaluator.Evaluate(chain), 1);
    // Adds to the chain already built, making 250 powers, which must fail where 150 passed.
    for (int i = 0; i < 100; ++i) chain += "^1";
    EXPECT_THROW(evaluator.Evaluate(chain), FormulaException);
}

}  // namespace
}  // namespace platform
