/*
 * Holds the tables of predefined functions and constants and computes the functions. A name is
 * looked up once and becomes a small index, 0 meaning not found, which later gives back the table
 * entry without comparing strings. Callers check the argument count against that entry before they
 * call the function, because the computing code reads its arguments unchecked. Nothing here keeps
 * state, which is why random() is listed but has to be computed by the caller.
 */
#include "platform/formula/FormulaBuiltins.h"

#include <array>
#include <cmath>
#include <string>

namespace platform {

namespace {

using F = FormulaFunction;

constexpr int32_t kAny = -1;

// Positions matter: an index handed out by FindFormulaFunction is the position here plus one.
// Aliases share the enum value but not the index: ceil is 11 and ceiling is 12, both F::Ceil, so a
// local function that replaces one leaves the other alone.
constexpr std::array kFunctions{
    FormulaFunctionInfo{"abs", F::Abs, 1, 1},       FormulaFunctionInfo{"sign", F::Sign, 1, 1},
    FormulaFunctionInfo{"sqrt", F::Sqrt, 1, 1},     FormulaFunctionInfo{"exp", F::Exp, 1, 1},
    FormulaFunctionInfo{"ln", F::Ln, 1, 1},         FormulaFunctionInfo{"log", F::Log, 1, 2},
    FormulaFunctionInfo{"pow", F::Pow, 2, 2},       FormulaFunctionInfo{"root", F::Root, 2, 2},
    FormulaFunctionInfo{"rem", F::Rem, 2, 2},       FormulaFunctionInfo{"floor", F::Floor, 1, 1},
    FormulaFunctionInfo{"ceil", F::Ceil, 1, 1},     FormulaFunctionInfo{"ceiling", F::Ceil, 1, 1},
    FormulaFunctionInfo{"round", F::Round, 1, 1},   FormulaFunctionInfo{"truncate", F::Truncate, 1, 1},
    FormulaFunctionInfo{"min", F::Min, 2, kAny},    FormulaFunctionInfo{"max", F::Max, 2, kAny},
    FormulaFunctionInfo{"sin", F::Sin, 1, 1},       FormulaFunctionInfo{"cos", F::Cos, 1, 1},
    FormulaFunctionInfo{"tan", F::Tan, 1, 1},       FormulaFunctionInfo{"asin", F::Asin, 1, 1},
    FormulaFunctionInfo{"arcsin", F::Asin, 1, 1},   FormulaFunctionInfo{"acos", F::Acos, 1, 1},
    FormulaFunctionInfo{"arccos", F::Acos, 1, 1},   FormulaFunctionInfo{"atan", F::Atan, 1, 1},
    FormulaFunctionInfo{"arctan", F::Atan, 1, 1},   FormulaFunctionInfo{"sinh", F::Sinh, 1, 1},
    FormulaFunctionInfo{"cosh", F::Cosh, 1, 1},     FormulaFunctionInfo{"tanh", F::Tanh, 1, 1},
    FormulaFunctionInfo{"random", F::Random, 0, 0},
};

constexpr std::array kConstants{
    FormulaConstantInfo{"pi", 3.14159265358979323846},       FormulaConstantInfo{"e", 2.71828182845904523536},
    FormulaConstantInfo{"tao", 6.28318530717958647692},      FormulaConstantInfo{"phi", 1.61803398874989484820},
    FormulaConstantInfo{"major", 0.61803398874989484820},    FormulaConstantInfo{"minor", 0.38196601125010515180},
    FormulaConstantInfo{"pitograd", 57.2957795130823208768}, FormulaConstantInfo{"piofgrad", 0.01745329251994329577},
};

double Sign(double x) {
    if (x > 0) return 1;
    if (x < 0) return -1;
    return x;  // keeps 0 and NaN
}

double LogBase(double x, double base) {
    // ln(x) / ln(1) would divide by zero; no base-1 logarithm exists.
    if (base == 1) return std::nan("");
    // For example, x = 8 and base = 2 give 2.079 / 0.693, about 3. The quotient is rounded, so a
    // whole logarithm may come out a last digit off.
    return std::log(x) / std::log(base);
}

}  // namespace

// The comparison is exact, so "Abs" is not found while "abs" gives 1.
uint8_t FindFormulaFunction(std::string_view name) {
    for (size_t i = 0; i < kFunctions.size(); ++i) {
        if (kFunctions[i].name == name) return static_cast<uint8_t>(i + 1);
    }
    return 0;
}

// The index must come from a successful lookup; 0 would read before the table.
const FormulaFunctionInfo& FormulaFunctionAt(uint8_t index) { return kFunctions[index - 1]; }

// The returned view points into buffer, so it is valid only while the caller keeps buffer alive
// and unchanged.
std::string_view CheckFormulaArgumentCount(const FormulaFunctionInfo& info, size_t count, std::string& buffer) {
    // The unbounded case is tested first, since -1 cast to size_t would be a huge number that
    // means a limit only by accident.
    const bool fits = count >= static_cast<size_t>(info.minArguments) &&
                      (info.maxArguments == kAny || count <= static_cast<size_t>(info.maxArguments));
    if (fits) return {};
    auto plural = [](int32_t n) { return std::to_string(n) + (n == 1 ? " argument" : " arguments"); };
    std::string takes;
    if (info.maxArguments == 0) {
        takes = "no arguments";
    } else if (info.maxArguments == kAny) {
        takes = "at least " + plural(info.minArguments);
    } else if (info.minArguments == info.maxArguments) {
        takes = plural(info.minArguments);
    } else {
        // Reads well for bounds one apart, as log has: three arguments give 'Function "log" takes
        // 1 or 2 arguments, not 3'. A function with a wider range would need other wording.
        takes = std::to_string(info.minArguments) + " or " + plural(info.maxArguments);
    }
    buffer = "Function \"" + std::string(info.name) + "\" takes " + takes + ", not " + std::to_string(count);
    return buffer;
}

// Arguments out of a function's domain raise nothing: the square root of -1 is NaN, and NaN goes
// on through the formula.
double CallFormulaFunction(FormulaFunction function, std::span<const double> a) {
    switch (function) {
        case F::Abs:
            return std::fabs(a[0]);
        case F::Sign:
            return Sign(a[0]);
        case F::Sqrt:
            return std::sqrt(a[0]);
        case F::Exp:
            return std::exp(a[0]);
        case F::Ln:
            return std::log(a[0]);
        case F::Log:
            return a.size() == 1 ? std::log10(a[0]) : LogBase(a[0], a[1]);
        case F::Pow:
            return std::pow(a[0], a[1]);
        case F::Root:
            return std::pow(a[0], 1.0 / a[1]);
        case F::Rem:
            // Rounds the quotient to the nearest whole number: rem(5, 3) is 5 - 2 * 3 = -1,
            // whereas the remainder operator gives 2.
            return std::remainder(a[0], a[1]);
        case F::Floor:
            return std::floor(a[0]);
        case F::Ceil:
            return std::ceil(a[0]);
        case F::Round:
            return std::round(a[0]);  // halves away from zero
        case F::Truncate:
            return std::trunc(a[0]);
        case F::Min:
        case F::Max: {
            double result = a[0];
            for (double x : a.subspan(1)) {
                // NaN wins, so a broken argument is never hidden by the others.
                if (std::isnan(x) || (function == F::Min ? x < result : x > result)) result = x;
                // Also stops at a NaN in the first argument, which no comparison would replace.
                if (std::isnan(result)) break;
            }
            return result;
        }
        case F::Sin:
            return std::sin(a[0]);
        case F::Cos:
            return std::cos(a[0]);
        case F::Tan:
            return std::tan(a[0]);
        case F::Asin:
            return std::asin(a[0]);
        case F::Acos:
            return std::acos(a[0]);
        case F::Atan:
            return std::atan(a[0]);
        case F::Sinh:
            return std::sinh(a[0]);
        case F::Cosh:
            return std::cosh(a[0]);
        case F::Tanh:
            return std::tanh(a[0]);
        // Needs the evaluator's generator, so callers must handle it before coming here; otherwise
        // the result is NaN.
        case F::Random:
        case F::None:
            break;
    }
    return std::nan("");
}

// Constants are numbered apart from functions: 1 is pi here and abs there, so an index means
// something only together with the kind of name it came from.
uint8_t FindFormulaConstant(std::string_view name) {
    for (size_t i = 0; i < kConstants.size(); ++i) {
        if (kConstants[i].name == name) return static_cast<uint8_t>(i + 1);
    }
    return 0;
}

double FormulaConstantValue(uint8_t index) { return kConstants[index - 1].value; }

}  // namespace platform
