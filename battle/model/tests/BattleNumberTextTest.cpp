/*
 * Pins down how float values are written as text and read back: seven significant digits going
 * out, a strict grammar coming in, and a text that survives the round trip unchanged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/Exceptions.h"
#include "battle/model/BattleNumberText.h"

using BattleNumberText::FormatSingle;
using BattleNumberText::ParseSingle;

TEST(BattleNumberTextTest, SinglesUseSevenSignificantDigits) {
    struct Case {
        float value;
        const char* text;
    };
    // Exponent form starts at 1E+07 and below 0.0001. 12345678 is rounded to seven digits, and
    // 9999999.5f is already stored as 10000000, since floats of this size are whole numbers.
    // Negative zero loses its sign.
    const Case cases[] = {
        {12.5f, "12.5"},
        {12345.678f, "12345.68"},
        {12345678.0f, "1.234568E+07"},
        {1234567.0f, "1234567"},
        {10000000.0f, "1E+07"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {0.000123456f, "0.000123456"},
        {-2.5f, "-2.5"},
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.3333333"},
        {9999999.5f, "1E+07"},
        {3.4028235e38f, "3.402823E+38"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatSingle(c.value), c.text) << c.value;
    EXPECT_EQ(FormatSingle(std::numeric_limits<float>::quiet_NaN()), "NaN");
}

TEST(BattleNumberTextTest, SinglesReadBackWithInvariantRules) {
    struct Case {
        const char* text;
        float value;
    };
    const Case cases[] = {
        {"12.5", 12.5f},
        {" 12.5\t", 12.5f},
        {"+3", 3.0f},
        {"-0.25", -0.25f},
        {".5", 0.5f},
        {"5.", 5.0f},
        {"1.5E+07", 1.5e7f},
        {"2e-3", 0.002f},
        {"1e-60", 0.0f},
        {"0.000", 0.0f},
        {"12345.68", 12345.68f},
        {"Infinity", std::numeric_limits<float>::infinity()},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseSingle(c.text), c.value) << c.text;
    // NaN is unequal to itself, so it cannot be a row of the table above.
    EXPECT_TRUE(std::isnan(ParseSingle("NaN")));

    for (const char* bad : {"", " ", ".", "-", "1e", "1e+", "abc", "1,5", "0x10", "inf", "1.2.3", "1 2", "--1", "e5"}) {
        EXPECT_THROW(ParseSingle(bad), FormatException) << bad;
    }
    // The last text lies just past the midpoint between the largest float and 2^128, so rounding
    // cannot bring it back into range; 1e400 exceeds double as well.
    for (const char* huge : {"1e39", "-4e38", "1e400", "340282357000000000000000000000000000000"}) {
        EXPECT_THROW(ParseSingle(huge), OverflowException) << huge;
    }
}

TEST(BattleNumberTextTest, WrittenSinglesReadBackToTheSameText) {
    // Texts are compared, not values: 12345.678f is written as 12345.68, which reads back as a
    // slightly different float that prints the same.
    for (float value : {12.5f, 12345.678f, 1.0e-7f, 6.02e23f, -1.17549435e-38f, 987654.3f, 0.3f}) {
        const std::string text = FormatSingle(value);
        EXPECT_EQ(FormatSingle(ParseSingle(text)), text) << text;
    }
}
