#pragma once
// Arithmetic rules of the battle: the larger-of and smaller-of operations of the original platform for doubles
// (a NaN operand on either side gives NaN, where std::max and std::min would return the other operand for a NaN
// in the second place), and the battle's integer division.

#include <cmath>

#include "base/Wrapping.h"

namespace BattleMath {

inline double Max(double a, double b) {
    if (a > b) return a;
    if (std::isnan(a)) return a;
    return b;
}

inline double Min(double a, double b) {
    if (a < b) return a;
    if (std::isnan(a)) return a;
    return b;
}

// Integer division of the battle: wrapping, and 0 for a divisor of 0.
template <base::WrappingInt T>
constexpr T Div(T a, T b) {
    return b == 0 ? T{0} : base::WrapDiv(a, b);
}

}  // namespace BattleMath
