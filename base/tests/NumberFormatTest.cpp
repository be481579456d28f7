/*
 * Checks how numbers are turned into text and rounded, against fixed tables. The F and N formats
 * round the exact stored value with ties away from zero, while custom patterns round a shortened
 * decimal text, so one number can give different digits under the two. Without a format the
 * shortest text is used, and float and double switch to exponent form at different sizes.
 */
#include "base/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/Exceptions.h"

using namespace base;

TEST(NumberFormatTest, FixedPointRoundsHalfAwayFromZeroOnTheExactValue) {
    struct Case {
        double value;
        const char* format;
        const char* expected;
    };
    // 0.25 and 0.125 have exact binary forms, so they are true ties. 9.96 and 999.999 carry into a
    // new leading digit, and the second also gains a group separator. F without a count uses two
    // decimals, and P multiplies by 100.
    const Case cases[] = {
        {0.25, "F1", "0.3"},  // exact tie: away from zero
        {-0.25, "F1", "-0.3"},
        {0.125, "F2", "0.13"},
        {0.15, "F1", "0.1"},    // stored just below 0.15
        {2.675, "F2", "2.67"},  // stored just below 2.675
        {2.96, "F1", "3.0"},
        {9.96, "F1", "10.0"},
        {1.5, "F0", "2"},
        {2.5, "F0", "3"},
        {1234.5, "F", "1234.50"},
        {0.0, "F1", "0.0"},
        {-0.04, "F1", "-0.0"},  // the sign of a negative value is kept
        {1e20, "F0", "100000000000000000000"},
        {1234567.891, "N2", "1,234,567.89"},
        {-1234567.5, "N0", "-1,234,568"},
        {999.999, "N2", "1,000.00"},
        {0.125, "P1", "12.5 %"},
        {1.5, "f2", "1.50"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatDouble(c.value, c.format), c.expected) << c.value << " " << c.format;
}

TEST(NumberFormatTest, ShortestTextSwitchesToExponentOutsideTheUsualRange) {
    struct Case {
        double value;
        const char* expected;
    };
    // 1e14 and 0.0001 are the last powers of ten here in plain form; one step further out, the
    // exponent appears with a sign and at least two digits.
    const Case cases[] = {
        {0.0, "0"},
        {1.0, "1"},
        {0.1, "0.1"},
        {-2.5, "-2.5"},
        {1e14, "100000000000000"},
        {1e15, "1E+15"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {123456789.125, "123456789.125"},
        {1.0 / 3, "0.3333333333333333"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatDouble(c.value), c.expected) << c.value;
    EXPECT_EQ(FormatFloat(0.1f), "0.1");  // shortest for a float, not the double expansion
    // A float switches at 1E+07, far earlier than a double, while 1234567 just below it stays
    // plain.
    EXPECT_EQ(FormatFloat(1e7f), "1E+07");
    EXPECT_EQ(FormatFloat(1234567.0f), "1234567");
    EXPECT_EQ(FormatDouble(std::numeric_limits<double>::quiet_NaN()), "NaN");
    EXPECT_EQ(FormatDouble(-std::numeric_limits<double>::infinity()), "-Infinity");
    // G counts significant digits. Three cannot reach the units of 1234, so the exponent form is
    // used; six can, and leave two decimals.
    EXPECT_EQ(FormatDouble(1234.5678, "G3"), "1.23E+03");
    EXPECT_EQ(FormatDouble(1234.5678, "G6"), "1234.57");
}

TEST(NumberFormatTest, IntegerStandardAndCustomFormats) {
    struct Case {
        int64_t value;
        const char* format;
        const char* expected;
    };
    // D pads the digits and not the sign, so -7 with D3 has three digits after the minus. X prints
    // the 64-bit pattern, hence sixteen F for -1. A # prints nothing for a zero, and a quoted
    // percent sign is plain text that does not scale the value.
    const Case cases[] = {
        {7, "D2", "07"},
        {-7, "D3", "-007"},
        {123, "D2", "123"},
        {5, "00", "05"},
        {123, "00", "123"},
        {0, "00", "00"},
        {1234567, "N0", "1,234,567"},
        {-1000, "N0", "-1,000"},
        {999, "N0", "999"},
        {12, "N1", "12.0"},
        {255, "X", "FF"},
        {255, "x4", "00ff"},
        {-1, "X", "FFFFFFFFFFFFFFFF"},
        {1234567, "#,##0", "1,234,567"},
        {0, "#", ""},
        {5, "0'%'", "5%"},
        {INT64_MIN, "", "-9223372036854775808"},
        {3, "F2", "3.00"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatInt(c.value, c.format), c.expected) << c.value << " " << c.format;
    EXPECT_EQ(FormatDouble(3.14159, "0.00"), "3.14");
    EXPECT_EQ(FormatDouble(2.5, "0.##"), "2.5");
    // An unquoted percent sign multiplies by 100 before rounding: 0.125 becomes 12.5.
    EXPECT_EQ(FormatDouble(0.125, "0.0%"), "12.5%");
    EXPECT_EQ(FormatDouble(7.0, "00.0"), "07.0");
    // Custom formats round the 15-digit (float: 7-digit) text, unlike "F" which rounds the exact value.
    EXPECT_EQ(FormatDouble(0.15, "0.0"), "0.2");
    EXPECT_EQ(FormatDouble(2.675, "0.00"), "2.68");
    EXPECT_EQ(FormatDouble(2.675, "F2"), "2.67");
    EXPECT_EQ(FormatFloat(0.15f, "0.0"), "0.2");
    // The tie goes away from zero to -1235, and the digits are grouped after that.
    EXPECT_EQ(FormatDouble(-1234.5, "#,##0"), "-1,235");
    EXPECT_EQ(FormatDouble(0.001, "0.00"), "0.00");
    // Only 15 significant digits survive: 123456789012345678 is rounded to 123456789012346 and
    // filled up with three zeros.
    EXPECT_EQ(FormatDouble(123456789012345678.0, "0"), "123456789012346000");
    EXPECT_THROW(FormatDouble(1.5, "D2"), FormatException);
    EXPECT_THROW(FormatInt(1, "Q"), FormatException);
}

TEST(NumberFormatTest, RoundingModes) {
    EXPECT_EQ(RoundHalfEven(2.5), 2.0);
    EXPECT_EQ(RoundHalfEven(3.5), 4.0);
    EXPECT_EQ(RoundHalfEven(-2.5), -2.0);
    // 0.125 is an exact tie at two decimals and goes to the even digit 2; 2.51 below is no tie and
    // rounds up normally.
    EXPECT_EQ(RoundHalfEven(0.125, 2), 0.12);
    EXPECT_EQ(RoundHalfEven(2.51), 3.0);
    EXPECT_EQ(RoundHalfAwayFromZero(2.5), 3.0);
    EXPECT_EQ(RoundHalfAwayFromZero(-2.5), -3.0);
    EXPECT_EQ(RoundHalfAwayFromZero(1.005, 2), 1.0);  // stored below 1.005
}
