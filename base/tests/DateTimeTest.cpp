/*
 * Checks the conversion between Unix seconds and calendar dates, and the formatting of dates by
 * pattern, against fixed tables. Each conversion row is run in both directions.
 */
#include "base/DateTime.h"

#include <gtest/gtest.h>

#include "base/Exceptions.h"

using namespace base;

TEST(DateTimeTest, UnixSecondsRoundTripWithFloorDivision) {
    struct Case {
        int64_t seconds;
        DateTime expected;
        int32_t dayOfWeek;
    };
    // Second -1 must fall in 1969: truncating division by 86400 would give day 0 with a negative
    // time, floor division gives day -1 and 23:59:59. Weekdays count from Sunday as 0, so Thursday
    // 1 January 1970 is 4.
    const Case cases[] = {
        {0, {1970, 1, 1, 0, 0, 0}, 4},          {-1, {1969, 12, 31, 23, 59, 59}, 3},
        {951782400, {2000, 2, 29, 0, 0, 0}, 2}, {1767225600, {2026, 1, 1, 0, 0, 0}, 4},
        {-62135596800, {1, 1, 1, 0, 0, 0}, 1},  {253402300799, {9999, 12, 31, 23, 59, 59}, 5},
    };
    for (const Case& c : cases) {
        DateTime d = DateTime::FromUnixSeconds(c.seconds);
        EXPECT_EQ(d, c.expected) << c.seconds;
        EXPECT_EQ(d.ToUnixSeconds(), c.seconds);
        EXPECT_EQ(d.DayOfWeek(), c.dayOfWeek) << c.seconds;
    }
}

TEST(DateTimeTest, CustomPatterns) {
    const DateTime t{2026, 3, 7, 15, 4, 5, 42};
    struct Case {
        const char* pattern;
        const char* expected;
    };
    // Case matters: MM is the month, mm the minute. Quoted or backslashed characters are copied as
    // they are, and T alone selects a whole time format.
    const Case cases[] = {
        {"yyyy-MM-dd HH:mm:ss", "2026-03-07 15:04:05"},
        {"yyyyMMdd", "20260307"},
        {"yyyy-MM-dd HH:mm", "2026-03-07 15:04"},
        {"hh:mm tt", "03:04 PM"},
        {"h:m:s", "3:4:5"},
        {"yy/M/d", "26/3/7"},
        {"'Day' dd 'of' MMMM", "Day 07 of March"},
        {"ddd, MMM d", "Sat, Mar 7"},
        {"HH\\hmm", "15h04"},
        {"ss.fff", "05.042"},
        {"T", "15:04:05"},
        {"", "03/07/2026 15:04:05"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatDateTime(t, c.pattern), c.expected) << c.pattern;
    // Hour 0 is written as 12 on the twelve-hour clock.
    EXPECT_EQ(FormatDateTime(DateTime{2026, 1, 1, 0, 0, 0}, "hh tt"), "12 AM");
    EXPECT_THROW(FormatDateTime(t, "'open"), FormatException);
    EXPECT_THROW(FormatDateTime(t, "Q"), FormatException);
}
