/*
 * Pins the integer results at the edges of the 32- and 64-bit ranges, for wrapping arithmetic and
 * for two ways of converting floating-point values. Each conversion row goes through the 32-bit
 * and the 64-bit function, since a value can be too large for one and fit the other. The two
 * conversion rules differ outside the range: the plain one gives the type's minimum, the
 * saturating one gives zero for NaN and the nearer limit for large finite values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/Conversions.h"
#include "base/Wrapping.h"

using namespace base;

namespace {
constexpr int32_t kMin32 = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();
constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();
constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();
}  // namespace

TEST(WrappingTest, OverflowWrapsAtTheLimits) {
    EXPECT_EQ(WrapAdd(kMax32, 1), kMin32);
    EXPECT_EQ(WrapSub(kMin32, 1), kMax32);
    // 2147483647 * 2 is 4294967294, which is 2^32 - 2 and so reads as -2 in 32 bits.
    EXPECT_EQ(WrapMul(kMax32, 2), -2);
    EXPECT_EQ(WrapNeg(kMin32), kMin32);
    // The product is exactly 2^32, whose low 32 bits are all zero.
    EXPECT_EQ(WrapMul(int32_t{65536}, int32_t{65536}), 0);
    EXPECT_EQ(WrapAdd(kMax64, int64_t{1}), kMin64);
    EXPECT_EQ(WrapMul(kMin64, int64_t{-1}), kMin64);
    EXPECT_EQ(WrapNeg(kMin64), kMin64);
    EXPECT_EQ(WrapSub(int64_t{5}, int64_t{7}), -2);
    // The true quotient, 2147483648, is one above the maximum; plain C++ division would be
    // undefined here.
    EXPECT_EQ(WrapDiv(kMin32, -1), kMin32);
    EXPECT_EQ(WrapRem(kMin32, -1), 0);
    // Division truncates toward zero, so -3.5 becomes -3 and not -4. The remainder below follows
    // from it: -7 is 3 * -2 with -1 left over.
    EXPECT_EQ(WrapDiv(-7, 2), -3);
    EXPECT_EQ(WrapRem(-7, 3), -1);
    EXPECT_THROW(WrapDiv(1, 0), std::domain_error);
    // The distance of any two values, in either order.
    EXPECT_EQ(AbsDiff(kMin64, kMax64), std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(AbsDiff(kMax64, kMin64), std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(AbsDiff(int64_t{3}, int64_t{-4}), 7u);
    EXPECT_EQ(AbsDiff(kMin32, kMax32), std::numeric_limits<uint32_t>::max());
    EXPECT_EQ(AbsDiff(int32_t{5}, int32_t{5}), 0u);
}

TEST(ConversionsTest, TruncatesAndDefinesTheOutOfRangeResults) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double in;
        int32_t out32;
        int64_t out64;
    };
    // The fraction is dropped before the range matters: 2147483647.9 still gives the maximum as an
    // ordinary result, while 2147483648.0 fits only 64 bits. 9.3e18 lies just above 2^63, which is
    // about 9.22e18.
    const Case cases[] = {
        {2.9, 2, 2},
        {-2.9, -2, -2},
        {nan, kMin32, kMin64},
        {1e20, kMin32, kMin64},
        {-1e20, kMin32, kMin64},
        {inf, kMin32, kMin64},
        {2147483647.9, kMax32, 2147483647},
        {2147483648.0, kMin32, 2147483648LL},
        {-2147483648.9, kMin32, -2147483648LL},
        {-2147483649.0, kMin32, -2147483649LL},
        {9.3e18, kMin32, kMin64},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToInt32(c.in), c.out32) << c.in;
        EXPECT_EQ(ToInt64(c.in), c.out64) << c.in;
    }
    EXPECT_EQ(ToInt32(std::nanf("")), kMin32);
    EXPECT_EQ(ToInt32(-0.5f), 0);
    EXPECT_EQ(ToInt64(std::ldexp(1.0f, 63)), kMin64);  // 2^63 is just out of range
    EXPECT_EQ(ToInt64(std::ldexp(1.0f, 62)), int64_t{1} << 62);
}

TEST(ConversionsTest, SaturatingRuleOfTheBattle) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double in;
        int32_t out32;
        int64_t out64;
    };
    // Positive infinity gives the minimum although 1e20 gives the maximum, so infinity cannot be
    // handled as just another large value. 9223372036854774784 is 2^63 - 1024, the largest double
    // below 2^63, and must come through unchanged.
    const Case cases[] = {
        {-2.9, -2, -2},
        {nan, 0, 0},
        {inf, kMin32, kMin64},
        {-inf, kMin32, kMin64},
        {1e20, kMax32, kMax64},
        {-1e20, kMin32, kMin64},
        {2147483648.0, kMax32, 2147483648LL},
        {-2147483648.5, kMin32, -2147483648LL},
        // Just inside and at the edges of the ranges: the in-range shortcut must agree with the rule.
        {2147483647.9, kMax32, 2147483647LL},
        {-2147483648.0, kMin32, -2147483648LL},
        {-0.7, 0, 0},
        {9223372036854774784.0, kMax32, 9223372036854774784LL},
        {-9223372036854775808.0, kMin32, kMin64},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SaturateToInt32(c.in), c.out32) << c.in;
        EXPECT_EQ(SaturateToInt64(c.in), c.out64) << c.in;
    }
    // A float argument follows the same rule: 2^31 is one above the maximum.
    EXPECT_EQ(SaturateToInt32(std::ldexp(1.0f, 31)), kMax32);
}
