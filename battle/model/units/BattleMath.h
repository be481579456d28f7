#pragma once
// The larger-of and smaller-of operations of the original platform for doubles: a NaN operand on either side
// gives NaN, where std::max and std::min would return the other operand for a NaN in the second place.

#include <cmath>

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

}  // namespace BattleMath
