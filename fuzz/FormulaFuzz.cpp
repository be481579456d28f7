// Any text in: the formula evaluates to a value or raises FormulaException (or a local function's own
// error). Anything else, a crash or a sanitizer report, is a fault.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "base/Exceptions.h"
#include "platform/formula/FormulaEvaluator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    platform::FormulaVariableMap variables{{"level", 12}, {"Star", 3}, {"EffectTargetTimes", 2}};
    platform::FormulaEvaluator evaluator;
    evaluator.SetVariables(variables);
    evaluator.SetRandomSeed(1);
    evaluator.RegisterFunction("repeat", [](std::span<const double> a) {
        if (a.size() < 2) throw IndexOutOfRangeException();
        return a[0] * a[1];
    });
    try {
        const platform::FormulaTokens tokens = evaluator.Tokenize(text);
        const double first = evaluator.Evaluate(tokens);
        // Re-evaluating a token list gives the same value unless random() is involved.
        const double second = evaluator.Evaluate(tokens);
        const bool same = first == second || (first != first && second != second);
        if (!same && text.find("random") == std::string_view::npos) std::abort();
        // A text is the same formula as its token list.
        evaluator.SetRandomSeed(1);
        const double direct = evaluator.Evaluate(text);
        evaluator.SetRandomSeed(1);
        const double again = evaluator.Evaluate(tokens);
        if (!(direct == again || (direct != direct && again != again))) std::abort();
    } catch (const platform::FormulaException& error) {
        if (error.Position() < 1 || static_cast<size_t>(error.Position()) > size + 1) std::abort();
    } catch (const IndexOutOfRangeException&) {
    }
    return 0;
}
