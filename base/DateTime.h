#pragma once
// A calendar date-time without a zone (wall-clock fields only), with conversions to and from a count of seconds
// since 1970-01-01 00:00:00 of the same wall clock, and the custom date-time patterns callers pass to the
// formatter (yyyy, MM, dd, HH, hh, mm, ss, fff, tt, quoted literals, backslash escapes).

#include <cstdint>
#include <string>
#include <string_view>

namespace base {

struct DateTime {
    int32_t Year = 1970;
    int32_t Month = 1;  // 1..12
    int32_t Day = 1;    // 1..31
    int32_t Hour = 0;
    int32_t Minute = 0;
    int32_t Second = 0;
    int32_t Millisecond = 0;

    // Sunday 0 .. Saturday 6.
    int32_t DayOfWeek() const;
    // Whole seconds from 1970-01-01 00:00:00 to these fields (negative before it); milliseconds dropped.
    int64_t ToUnixSeconds() const;
    // Floor-divided: negative seconds fall on the days before 1970-01-01.
    static DateTime FromUnixSeconds(int64_t seconds);

    bool operator==(const DateTime&) const = default;
};

// Days from 1970-01-01 to the civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t year, int32_t month, int32_t day);

// Writes the date-time with a custom pattern; an empty pattern gives "MM/dd/yyyy HH:mm:ss". Single-letter
// standard patterns: "d" (MM/dd/yyyy), "t" (HH:mm), "T" (HH:mm:ss), "s" (yyyy-MM-ddTHH:mm:ss), "g"
// (MM/dd/yyyy HH:mm), "G" (MM/dd/yyyy HH:mm:ss). A quote left open is a FormatException.
std::string FormatDateTime(const DateTime& value, std::string_view pattern);

}  // namespace base
