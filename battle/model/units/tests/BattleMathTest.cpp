/*
 * Checks the integer division and the larger/smaller helpers of BattleMath on inputs where the
 * built-in division is undefined or a plain comparison depends on the order of its arguments.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "battle/model/units/BattleMath.h"

TEST(BattleMath, DivisionWrapsTruncatesAndGivesZeroForAZeroDivisor) {
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    struct Case {
        int32_t a, b, quotient;
    };
    // -7 / 2 is -3.5 and drops its fraction towards zero, giving -3 rather than -4. Negating kMin
    // would give 2147483648, one past the int32 maximum, so the expected quotient wraps back to
    // kMin.
    for (const Case& c : {Case{7, 2, 3}, Case{-7, 2, -3}, Case{7, 0, 0}, Case{0, 0, 0}, Case{kMin, -1, kMin}})
        EXPECT_EQ(BattleMath::Div(c.a, c.b), c.quotient) << c.a << " / " << c.b;
    EXPECT_EQ(BattleMath::Div(int64_t{-9}, int64_t{0}), 0);
    EXPECT_EQ(BattleMath::Div(std::numeric_limits<int64_t>::min(), int64_t{-1}), std::numeric_limits<int64_t>::min());
}

TEST(BattleMath, LargerAndSmallerOfKeepANanOnEitherSide) {
    const double nan = std::nan("");
    // Comparisons with NaN are false, so a plain a > b ? a : b would return b and lose a NaN on
    // the left.
    EXPECT_TRUE(std::isnan(BattleMath::Max(nan, 1.0)));
    EXPECT_TRUE(std::isnan(BattleMath::Max(1.0, nan)));
    EXPECT_TRUE(std::isnan(BattleMath::Min(nan, 1.0)));
    EXPECT_TRUE(std::isnan(BattleMath::Min(1.0, nan)));
    EXPECT_EQ(BattleMath::Max(2.0, 3.0), 3.0);
    EXPECT_EQ(BattleMath::Min(2.0, 3.0), 2.0);
}
