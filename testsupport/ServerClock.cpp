/*
 * Turns a start instant and an optional source of elapsed time into whole seconds since 1970, and
 * reads such an instant from text. Parse has two paths: a text of digits alone is taken as the
 * seconds themselves, anything else must have the exact date layout and is checked field by field
 * before the day count is built. Nothing changes in a clock after its constructor, so Now works
 * out its answer afresh at each call.
 */
#include "testsupport/ServerClock.h"

#include <algorithm>
#include <charconv>

namespace testsupport {

namespace {

// Days from 1970-01-01 to the civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // The year is counted from March, so a leap day falls at its end: January and February belong
    // to the year before.
    y -= m <= 2 ? 1 : 0;
    // Division rounds toward zero, so a negative year is shifted by 399 first to round down: -1
    // gives era -1, not 0.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Day of the March-based year, from 0: 1 March gives 0, 1 January gives (153 * 10 + 2) / 5 =
    // 306.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01, era 4 and doe 135080 give 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

bool LeapYear(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The digits of text[from, from + count) as a number; none unless all are digits.
std::optional<int64_t> Digits(std::string_view text, size_t from, size_t count) {
    if (from + count > text.size()) return std::nullopt;
    int64_t value = 0;
    for (size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

ServerClock::ServerClock(int64_t seconds, bool running, std::function<int64_t()> elapsedMilliseconds)
    : start_(seconds),
      running_(running),
      elapsedMilliseconds_(std::move(elapsedMilliseconds)),
      setAt_(std::chrono::steady_clock::now()) {}

int64_t ServerClock::Now() const {
    if (!running_) return start_;
    // A reading below zero counts as zero, so the time is not before the start; 1999 ms adds one
    // second.
    if (elapsedMilliseconds_) return start_ + std::max<int64_t>(0, elapsedMilliseconds_()) / 1000;
    // The steady clock is used because a change of the system's time does not move it.
    return start_ + std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - setAt_).count();
}

std::optional<int64_t> ServerClock::Parse(std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (text.find_first_not_of("0123456789") == std::string_view::npos) {
        int64_t seconds = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
        // Digits too many for 64 bits end here as none.
        if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
        return seconds;
    }
    // YYYY-MM-DDTHH:MM:SS
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    const auto year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2),
               hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    static constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be checked before it indexes kMonthDays below. Second 60 is refused.
    if (*month < 1 || *month > 12 || *day < 1 || *hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
    // February has 29 days in 2000 but 28 in 1900.
    const int64_t monthDays = kMonthDays[*month - 1] + (*month == 2 && LeapYear(*year) ? 1 : 0);
    if (*day > monthDays) return std::nullopt;
    return DaysFromCivil(*year, *month, *day) * 86400 + *hour * 3600 + *minute * 60 + *second;
}

}  // namespace testsupport
