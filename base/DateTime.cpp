#include "base/DateTime.h"

#include <array>

#include "base/Exceptions.h"

namespace base {

namespace {

constexpr int64_t kSecondsPerDay = 86400;

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

constexpr std::array<std::string_view, 12> kMonthNames = {"January",   "February", "March",    "April",
                                                          "May",       "June",     "July",     "August",
                                                          "September", "October",  "November", "December"};
constexpr std::array<std::string_view, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};

void AppendPadded(std::string& out, int64_t value, size_t width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (value < 0) out += '-';
    if (digits.size() < width) out.append(width - digits.size(), '0');
    out += digits;
}

}  // namespace

int64_t DaysFromCivil(int64_t y, int32_t m, int32_t d) {
    y -= m <= 2 ? 1 : 0;
    const int64_t era = FloorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

int32_t DateTime::DayOfWeek() const {
    // 1970-01-01 was a Thursday (4).
    int64_t days = DaysFromCivil(Year, Month, Day);
    int64_t dow = (days + 4) % 7;
    return static_cast<int32_t>(dow < 0 ? dow + 7 : dow);
}

int64_t DateTime::ToUnixSeconds() const {
    return DaysFromCivil(Year, Month, Day) * kSecondsPerDay + int64_t(Hour) * 3600 + int64_t(Minute) * 60 + Second;
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
    int64_t z = FloorDiv(seconds, kSecondsPerDay);
    int64_t secOfDay = seconds - z * kSecondsPerDay;
    z += 719468;
    const int64_t era = FloorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    DateTime t;
    t.Year = static_cast<int32_t>(yoe + era * 400 + (m <= 2 ? 1 : 0));
    t.Month = static_cast<int32_t>(m);
    t.Day = static_cast<int32_t>(d);
    t.Hour = static_cast<int32_t>(secOfDay / 3600);
    t.Minute = static_cast<int32_t>(secOfDay / 60 % 60);
    t.Second = static_cast<int32_t>(secOfDay % 60);
    return t;
}

std::string FormatDateTime(const DateTime& v, std::string_view pattern) {
    if (pattern.empty()) pattern = "MM/dd/yyyy HH:mm:ss";
    if (pattern.size() == 1) {
        switch (pattern[0]) {
            case 'd':
                pattern = "MM/dd/yyyy";
                break;
            case 't':
                pattern = "HH:mm";
                break;
            case 'T':
                pattern = "HH:mm:ss";
                break;
            case 's':
                pattern = "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
                break;
            case 'g':
                pattern = "MM/dd/yyyy HH:mm";
                break;
            case 'G':
                pattern = "MM/dd/yyyy HH:mm:ss";
                break;
            default:
                throw FormatException("Input string was not in a correct format.");
        }
    }
    std::string out;
    size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        switch (c) {
            case 'y':
                if (run <= 2)
                    AppendPadded(out, v.Year % 100, run);
                else
                    AppendPadded(out, v.Year, run);
                break;
            case 'M':
                if (run <= 2)
                    AppendPadded(out, v.Month, run);
                else if (run == 3)
                    out += kMonthNames[v.Month - 1].substr(0, 3);
                else
                    out += kMonthNames[v.Month - 1];
                break;
            case 'd':
                if (run <= 2)
                    AppendPadded(out, v.Day, run);
                else if (run == 3)
                    out += kDayNames[v.DayOfWeek()].substr(0, 3);
                else
                    out += kDayNames[v.DayOfWeek()];
                break;
            case 'H':
                AppendPadded(out, v.Hour, run > 2 ? 2 : run);
                break;
            case 'h':
                AppendPadded(out, v.Hour % 12 == 0 ? 12 : v.Hour % 12, run > 2 ? 2 : run);
                break;
            case 'm':
                AppendPadded(out, v.Minute, run > 2 ? 2 : run);
                break;
            case 's':
                AppendPadded(out, v.Second, run > 2 ? 2 : run);
                break;
            case 'f': {
                std::string ms;
                AppendPadded(ms, v.Millisecond, 3);
                ms.append(run > 3 ? run - 3 : 0, '0');
                out += ms.substr(0, run);
                break;
            }
            case 't': {
                std::string_view ampm = v.Hour < 12 ? "AM" : "PM";
                out += run == 1 ? ampm.substr(0, 1) : ampm;
                break;
            }
            case '\'':
            case '"': {
                size_t end = pattern.find(c, i + 1);
                if (end == std::string_view::npos) throw FormatException("Input string was not in a correct format.");
                out += pattern.substr(i + 1, end - i - 1);
                i = end + 1;
                continue;
            }
            case '\\':
                if (i + 1 >= pattern.size()) throw FormatException("Input string was not in a correct format.");
                out += pattern[i + 1];
                i += 2;
                continue;
            default:
                out.append(run, c);
                break;
        }
        i += run;
    }
    return out;
}

}  // namespace base
