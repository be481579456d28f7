/*
 * Checks integer parsing in its throwing and its quiet form. Each 32-bit row goes through both:
 * accepted text must give the same value, and rejected text an exception from one and an empty
 * result from the other. Only the throwing form tells malformed text from a number that is too
 * large.
 */
#include "base/NumberParse.h"

#include <gtest/gtest.h>

#include "base/Exceptions.h"

using namespace base;

TEST(NumberParseTest, Int32Cases) {
    enum Outcome { Ok, Format, Overflow };
    struct Case {
        const char* text;
        Outcome outcome;
        int32_t value;
    };
    // Spaces around the number and a single sign are accepted, spaces between digits are not.
    // Leading zeros do not count toward the size. The limits are uneven: 2147483648 overflows, yet
    // with a minus sign it is the minimum.
    const Case cases[] = {
        {"0", Ok, 0},
        {"  42 ", Ok, 42},
        {"+7", Ok, 7},
        {"-2147483648", Ok, INT32_MIN},
        {"2147483647", Ok, INT32_MAX},
        {"0002147483647", Ok, INT32_MAX},
        {"2147483648", Overflow, 0},
        {"-2147483649", Overflow, 0},
        {"99999999999999999999", Overflow, 0},
        {"", Format, 0},
        {"  ", Format, 0},
        {"-", Format, 0},
        {"1 2", Format, 0},
        {"12a", Format, 0},
        {"+-1", Format, 0},
        {"1.0", Format, 0},
        {"Null", Format, 0},
        {"99999999999999999999x", Format, 0},  // malformed wins over overflow
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto quiet = TryParseInt32(c.text);
        switch (c.outcome) {
            case Ok:
                EXPECT_EQ(ParseInt32(c.text), c.value);
                EXPECT_EQ(quiet, c.value);
                break;
            case Format:
                EXPECT_THROW(ParseInt32(c.text), FormatException);
                EXPECT_FALSE(quiet);
                break;
            case Overflow:
                EXPECT_THROW(ParseInt32(c.text), OverflowException);
                EXPECT_FALSE(quiet);
                break;
        }
    }
}

TEST(NumberParseTest, Int64LimitsAndMessages) {
    // The minimum's magnitude is one above the maximum, so it cannot be read as a positive Int64
    // and negated afterwards.
    EXPECT_EQ(ParseInt64("-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(ParseInt64("9223372036854775807"), INT64_MAX);
    try {
        ParseInt64("9223372036854775808");
        // Reached only when the call above did not throw.
        FAIL();
    } catch (const OverflowException& e) {
        EXPECT_STREQ(e.what(), "Value was either too large or too small for an Int64.");
    }
    try {
        ParseInt32("x");
        FAIL();
    } catch (const FormatException& e) {
        EXPECT_STREQ(e.what(), "Input string was not in a correct format.");
    }
}
