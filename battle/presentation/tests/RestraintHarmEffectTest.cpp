#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <string>

#include "battle/presentation/RestraintHarmEffect.h"

namespace {

TEST(RestraintHarmEffectTest, WholeNumbersAreWrittenDigitByDigitMostSignificantFirst) {
    struct Case {
        int32_t number;
        const char* text;
    };
    for (const Case& c :
         {Case{125, "NumCritical1NumCritical2NumCritical5"}, Case{0, "NumCritical0"}, Case{7, "NumCritical7"},
          Case{1000, "NumCritical1NumCritical0NumCritical0NumCritical0"}, Case{-42, "NumCritical4NumCritical2"}}) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(RestraintHarmEffect::FormatNumber(c.number, "NumCritical{0}"), c.text);
    }
    EXPECT_EQ(RestraintHarmEffect::FormatNumber(INT_MIN, "{0}"), "2147483648");
}

TEST(RestraintHarmEffectTest, DecimalsAreRoundedHalfToEvenAndLoseTheirTrailingZeros) {
    struct Case {
        float number;
        int32_t places;
        const char* text;
    };
    const Case cases[] = {
        {2.50f, 2, "<2>.<5>"},
        {1.05f, 2, "<1>.<0><5>"},
        {1.1f, 1, "<1>.<1>"},
        {1.3f, 1, "<1>.<3>"},
        {2.0f, 2, "<2>"},
        // Exact binary halves go to the even neighbour.
        {0.125f, 2, "<0>.<1><2>"},
        {0.375f, 2, "<0>.<3><8>"},
        {1.5f, 0, "<1>"},
        {2.5f, 0, "<2>"},
        // A fraction that rounds up to a whole one carries into the integer part.
        {1.996f, 2, "<2>"},
        {1.7f, 0, "<2>"},
        {0.04f, 1, "<0>"},
        {-1.25f, 1, "<1>.<2>"},
        // Beyond the 32-bit range the whole part is still exact; what has no number reads 0.
        {1e10f, 2, "<1><0><0><0><0><0><0><0><0><0><0>"},
        {-3e9f, 1, "<3><0><0><0><0><0><0><0><0><0>"},
        {std::numeric_limits<float>::quiet_NaN(), 2, "<0>"},
        {std::numeric_limits<float>::infinity(), 2, "<0>"},
        {-std::numeric_limits<float>::infinity(), 2, "<0>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.number << " at " << c.places);
        EXPECT_EQ(RestraintHarmEffect::FormatNumber(c.number, "<{0}>", c.places, "."), c.text);
    }
}

}  // namespace
