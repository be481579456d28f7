#pragma once
// The predefined functions and constants of the formula language. Names are case-sensitive.
//
// Functions (arguments): abs, sign, sqrt, exp, ln, floor, ceil, ceiling, round (halves away from zero),
// truncate, sin, cos, tan, asin, arcsin, acos, arccos, atan, arctan, sinh, cosh, tanh (1); log (1: base 10,
// 2: log(x, base)); pow(x, y), root(x, n) = x^(1/n), rem(x, y) (IEEE remainder) (2); min, max (2 or more);
// random() (none; uniform in [0, 1) from the evaluator's own generator).
//
// Constants:
//   pi       = 3.14159265358979323846   (π)
//   e        = 2.71828182845904523536   (Euler's number)
//   tao      = 6.28318530717958647692   (2π)
//   phi      = 1.61803398874989484820   (golden ratio, (1 + √5) / 2)
//   major    = 0.61803398874989484820   (φ − 1, the larger golden section of 1)
//   minor    = 0.38196601125010515180   (2 − φ, the smaller golden section of 1)
//   pitograd = 57.2957795130823208768   (180 / π, degrees per radian)
//   piofgrad = 0.01745329251994329577   (π / 180, radians per degree)

#include <cstdint>
#include <span>
#include <string_view>

namespace platform {

enum class FormulaFunction : uint8_t {
    None,
    Abs,
    Sign,
    Sqrt,
    Exp,
    Ln,
    Log,
    Pow,
    Root,
    Rem,
    Floor,
    Ceil,
    Round,
    Truncate,
    Min,
    Max,
    Sin,
    Cos,
    Tan,
    Asin,
    Acos,
    Atan,
    Sinh,
    Cosh,
    Tanh,
    Random,
};

struct FormulaFunctionInfo {
    std::string_view name;
    FormulaFunction function;
    int32_t minArguments;
    int32_t maxArguments;  // -1: no upper bound
};

// A predefined function's index + 1 by name (aliases have indexes of their own), 0 when the name is none.
uint8_t FindFormulaFunction(std::string_view name);
const FormulaFunctionInfo& FormulaFunctionAt(uint8_t index);

// The message part of an argument count error, or empty when `count` suits the function.
std::string_view CheckFormulaArgumentCount(const FormulaFunctionInfo& info, size_t count, std::string& buffer);

// Computes a predefined function other than Random over arguments whose count has been checked.
double CallFormulaFunction(FormulaFunction function, std::span<const double> arguments);

struct FormulaConstantInfo {
    std::string_view name;
    double value;
};

// A predefined constant's index + 1 by name, 0 when the name is none of them.
uint8_t FindFormulaConstant(std::string_view name);
double FormulaConstantValue(uint8_t index);

}  // namespace platform
