#pragma once
// Arithmetic rules of the battle: its larger-of and smaller-of for doubles (a NaN in the first place gives NaN,
// where std::max and std::min would return the other operand), the raise of a double to a 64-bit integer, and
// the battle's integer division.

#include <cmath>

#include "base/Conversions.h"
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

// The value raised to the next integer, saturated to 64 bits.
inline int64_t CeilToLong(double value) { return base::SaturateToInt64(std::ceil(value)); }

// Integer division of the battle: wrapping, and 0 for a divisor of 0.
template <base::WrappingInt T>
constexpr T Div(T a, T b) {
    return b == 0 ? T{0} : base::WrapDiv(a, b);
}

}  // namespace BattleMath
