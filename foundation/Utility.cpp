/*
 * Provides static helpers for time stamps, calendar days, duration texts, rich-text sizes,
 * versions, ids, hashes, zlib data and files. Time flows from a replaceable clock through
 * GetTimeStamp, less the server delta for server time, and day and week starts are found by
 * GetZeroOnThatDay over ShiftedDate. The state shared between calls is the clock slot behind its
 * mutex, the atomic server delta and one random generator. The stream versions of compression read
 * their whole input into memory and go through the byte versions, and the template refresh builds
 * on the recursive file walk.
 */
#include "foundation/Utility.h"
#include "foundation/WhiteSpace.h"

#include <nettle/md5.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <istream>
#include <mutex>
#include <ostream>

#include "base/CompositeFormat.h"
#include "base/Conversions.h"
#include "base/NumberFormat.h"
#include "base/NumberParse.h"
#include "base/Utf8.h"
#include "base/Wrapping.h"
#include "foundation/I18N.h"
#include "platform/engine/Log.h"

namespace Foundation {

namespace {

// Seconds by which the local clock is ahead of the server; negative when it is behind.
std::atomic<int32_t> localServerDeltaTime{0};

std::mutex& ClockMutex() {
    static std::mutex m;
    return m;
}

// Hold ClockMutex while touching the slot: it hands out a reference to the shared pointer itself.
// Being a function-local static, it is built on first use and already holds a steady clock then.
std::shared_ptr<const engine::IClock>& ClockSlot() {
    static std::shared_ptr<const engine::IClock> clock = std::make_shared<engine::SteadyClock>();
    return clock;
}

std::string Text(std::string_view key) { return I18N::GetString(key); }

// The calendar's date range: 0001-01-01 00:00:00 to 9999-12-31 23:59:59.
constexpr int64_t kMinCalendarSeconds = -62135596800;
constexpr int64_t kMaxCalendarSeconds = 253402300799;

// The wall-clock date-time of a timestamp shifted by a zone offset; outside the calendar's range (where the
// shift could also overflow) an ArgumentOutOfRangeException.
base::DateTime ShiftedDate(int64_t timestamp, int64_t offset) {
    // The offset is taken from the limits instead of being added to the timestamp, so the test
    // itself cannot overflow for a zone-sized offset. With an offset of 3600 the last accepted
    // timestamp is 253402297199.
    if (timestamp < kMinCalendarSeconds - offset || timestamp > kMaxCalendarSeconds - offset)
        throw ArgumentOutOfRangeException("The added or subtracted value results in an un-representable DateTime.",
                                          "value");
    return base::DateTime::FromUnixSeconds(timestamp + offset);
}

// Writes two digits per byte, high half first, so 0x3F gives "3F" or "3f".
std::string HexDigest(const uint8_t* digest, size_t n, bool upper) {
    const char* table = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < n; ++i) {
        out += table[digest[i] >> 4];
        out += table[digest[i] & 0xF];
    }
    return out;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // An empty text is found at every position, so the loop below might never end.
    if (from.empty()) return;
    size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        // Continuing after the inserted text keeps a replacement that contains the searched text
        // from being replaced again: "a" to "aa" ends after one pass.
        pos += to.size();
    }
}

// The blanks a regular expression's "\s" matches: ASCII blanks, NEL and the Unicode space separators.
// Returns the byte length of the blank at pos, 0 when there is none.
size_t BlankAt(std::string_view s, size_t pos) {
    // The lambda does not check bounds, so each test below compares the bytes left before it reads
    // a second or third one.
    const auto b = [&](size_t i) { return static_cast<unsigned char>(s[pos + i]); };
    const size_t left = s.size() - pos;
    if (left == 0) return 0;
    const unsigned char c = b(0);
    if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
    // The two-byte forms are U+0085 and U+00A0.
    if (left >= 2 && c == 0xC2 && (b(1) == 0x85 || b(1) == 0xA0)) return 2;
    if (left >= 3 && c == 0xE1 && b(1) == 0x9A && b(2) == 0x80) return 3;  // U+1680
    if (left >= 3 && c == 0xE2 && b(1) == 0x80 &&
        ((b(2) >= 0x80 && b(2) <= 0x8A) || b(2) == 0xA8 || b(2) == 0xA9 || b(2) == 0xAF))
        return 3;                                                          // U+2000..U+200A, U+2028, U+2029, U+202F
    if (left >= 3 && c == 0xE2 && b(1) == 0x81 && b(2) == 0x9F) return 3;  // U+205F
    if (left >= 3 && c == 0xE3 && b(1) == 0x80 && b(2) == 0x80) return 3;  // U+3000
    return 0;
}

// Stops at the end of the text as well, because BlankAt returns 0 there.
void SkipBlanks(std::string_view s, size_t& pos) {
    while (size_t n = BlankAt(s, pos)) pos += n;
}

// One size tag "<" blanks "size" blanks "=" blanks digits blanks ["%"] blanks ">" at pos.
struct SizeTag {
    // The range is half open: begin is at "<" and end is one past ">". The number is a view into
    // the scanned text, which must outlive the tag.
    size_t begin = 0, end = 0;
    std::string_view number;
    bool percent = false;
};

// Needs pos to be inside the text. It reads strictly left to right and gives up at the first
// mismatch, so "< size = 50 % >" is a tag with number 50 and percent set, while "<size=>" and
// "<size=-5>" are none.
std::optional<SizeTag> SizeTagAt(std::string_view s, size_t pos) {
    if (s[pos] != '<') return std::nullopt;
    SizeTag tag;
    tag.begin = pos++;
    SkipBlanks(s, pos);
    if (s.substr(pos, 4) != "size") return std::nullopt;
    pos += 4;
    SkipBlanks(s, pos);
    if (pos >= s.size() || s[pos] != '=') return std::nullopt;
    ++pos;
    SkipBlanks(s, pos);
    const size_t digits = pos;
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') ++pos;
    if (pos == digits) return std::nullopt;
    tag.number = s.substr(digits, pos - digits);
    SkipBlanks(s, pos);
    if (pos < s.size() && s[pos] == '%') {
        tag.percent = true;
        ++pos;
        SkipBlanks(s, pos);
    }
    if (pos >= s.size() || s[pos] != '>') return std::nullopt;
    tag.end = pos + 1;
    return tag;
}

// "*" matches any run, "?" one character; compared ordinally.
bool WildcardMatch(std::string_view name, std::string_view pattern) {
    // star is the position of the last "*" seen, and mark is where in the name the text after that
    // "*" was last tried.
    size_t n = 0, p = 0, star = std::string_view::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string_view::npos) {
            // On a mismatch the last "*" takes in one more character and the rest of the pattern
            // is retried. For "abab" against "*ab" the first "ab" matches too early, so the
            // retries start at 1 and then at 2, where the match reaches the end.
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // The name is used up here; what is left of the pattern may only have been stars, which match
    // nothing.
    return p == pattern.size();
}

// The last read usually fills only part of the chunk and fails, yet gcount still tells how many
// bytes came. Testing it keeps that tail; the next read yields 0 and ends the loop.
std::vector<uint8_t> ReadAll(std::istream& in) {
    std::vector<uint8_t> bytes;
    char chunk[4096];
    while (in.read(chunk, sizeof(chunk)) || in.gcount() > 0) bytes.insert(bytes.end(), chunk, chunk + in.gcount());
    return bytes;
}

std::stringstream ToStream(const std::vector<uint8_t>& bytes) {
    std::stringstream out(std::ios::in | std::ios::out | std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Readers start at the first byte.
    out.seekg(0);
    return out;
}

std::string ReadTextFile(const std::filesystem::path& path) {
    // Binary mode keeps line endings as they are, so a rewritten template differs only by its
    // replacements.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("Could not find file '" + path.string() + "'.");
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

void Utility::SetClock(std::shared_ptr<const engine::IClock> clock) {
    std::lock_guard lock(ClockMutex());
    // A null clock restores a new steady clock, so the slot is never empty and Clock can be used
    // without a null test.
    ClockSlot() = clock ? std::move(clock) : std::make_shared<engine::SteadyClock>();
}

// Returns a shared pointer of its own, so a clock in use stays alive when another thread replaces
// it.
std::shared_ptr<const engine::IClock> Utility::Clock() {
    std::lock_guard lock(ClockMutex());
    return ClockSlot();
}

int64_t Utility::GetTimeStamp() {
    // Milliseconds divided by 1000, truncated.
    return Clock()->UnixMillis() / 1000;
}

int64_t Utility::GetTimeStamp(const base::DateTime& time) { return time.ToUnixSeconds(); }

// With a local time of 1000 and a delta of 5 the server time is 995.
int64_t Utility::GetServerTimeStamp() { return GetTimeStamp() - LocalServerDeltaTime(); }

int32_t Utility::LocalServerDeltaTime() { return localServerDeltaTime.load(); }

void Utility::SetLocalServerDeltaTime(int32_t seconds) { localServerDeltaTime.store(seconds); }

// Resets the server delta alone; the clock and the random generator stay as they are.
void Utility::ResetStaticFields() { localServerDeltaTime.store(0); }

// Keeps the low 32 bits of the milliseconds.
uint32_t Utility::ClockSeed() { return static_cast<uint32_t>(Clock()->UnixMillis()); }

std::mt19937& Utility::Random() {
    // Seeded once, at the first call. A clock set later does not reseed it, so a test that needs a
    // fixed sequence must set its clock before that call.
    static std::mt19937 generator(ClockSeed());
    return generator;
}

// Never returns. The name goes into the message and also separately into the exception.
void Utility::OutOfRange(const std::string& paramName) {
    throw ArgumentOutOfRangeException(
        "Specified argument was out of the range of valid values. (Parameter '" + paramName + "')", paramName);
}

// ---- Calendar -------------------------------------------------------------------------------------------------

int64_t Utility::GetZeroOnThatDay(int64_t serviceTime) {
    const base::DateTime d = ShiftedDate(serviceTime, ZoneOffsetSeconds);
    // The time of day is read in the shifted zone but subtracted from the unshifted timestamp, so
    // the result is again a plain timestamp. If the zone's clock shows 05:30:10, 19810 seconds
    // come off.
    return serviceTime - (int64_t(d.Hour) * 3600 + int64_t(d.Minute) * 60 + d.Second);
}

int64_t Utility::GetZeroOnOrAfter(int64_t serviceTime) {
    // One second short of a day: the day holding time + 86399 starts after time unless time is a midnight.
    return GetZeroOnThatDay(base::WrapAdd(serviceTime, SecondsPerDay - 1));
}

int64_t Utility::GetZeroOnThatWeek(int64_t serviceTime) {
    const int32_t dow = GetDayOfWeek(serviceTime);
    // Monday 0 back to Sunday six days back.
    const int32_t daysSinceMonday = dow == 0 ? 6 : dow - 1;
    // Weeks start on Monday: a Wednesday is day 3 and goes back two days from its own midnight.
    return GetZeroOnThatDay(serviceTime) - int64_t(daysSinceMonday) * SecondsPerDay;
}

int32_t Utility::GetDayOfWeek(int64_t serviceTime) { return ShiftedDate(serviceTime, ZoneOffsetSeconds).DayOfWeek(); }

std::string Utility::GetTimeCurrentTime(int64_t serviceTime, std::string_view format) {
    return base::FormatDateTime(ShiftedDate(serviceTime, ZoneOffsetSeconds), format);
}

int32_t Utility::TimeStampDifferenceToNaturalDay(int64_t startTime, int64_t endTime) {
    // Counts midnights passed, not full days: from 23:59:59 to 00:00:01 is 1. Both ends are
    // midnights at the same fixed offset, so the division is exact, and the result is negative
    // when the end lies on an earlier day.
    return static_cast<int32_t>((GetZeroOnThatDay(endTime) - GetZeroOnThatDay(startTime)) / SecondsPerDay);
}

// makeUp rounds a started day up: 86401 seconds are 2 days with it and 1 without, and 3600 seconds
// are 1 or 0. Durations of zero or less give 0 either way.
int32_t Utility::DurationToDays(int64_t duration, bool makeUp) {
    if (duration < 1) return 0;
    int64_t days = duration / SecondsPerDay;
    if (makeUp && duration % SecondsPerDay != 0) ++days;
    return static_cast<int32_t>(days);
}

// ---- Texts ----------------------------------------------------------------------------------------------------

std::string Utility::SecondsFormat(int64_t seconds, int32_t format) {
    // format is the number of unit levels shown, counted from the largest unit that is not zero. A
    // zero unit prints nothing but still uses its level: 86460 seconds, a day and a minute, show
    // only the day at 2 and day plus minute at 3.
    const int64_t days = seconds / 86400;
    const int64_t hours = seconds / 3600 - days * 24;
    const int64_t minutes = seconds / 60 - (seconds / 3600) * 60;
    const int64_t secs = seconds % 60;
    const std::string day = seconds >= 86400 ? std::to_string(days) + Text("unit_day") : "";
    const std::string hour = hours >= 1 ? std::to_string(hours) + Text("unit_hour") : "";
    const std::string minute = minutes >= 1 ? std::to_string(minutes) + Text("unit_min") : "";
    const std::string second = secs >= 1 ? std::to_string(secs) + Text("unit_sec") : "";
    std::string out;
    if (!day.empty()) {
        out = day;
        if (format >= 2) out += hour;
        if (format >= 3) out += minute;
        if (format >= 4) out += second;
    } else if (!hour.empty()) {
        out = hour;
        if (format >= 2) out += minute;
        if (format >= 3) out += second;
    } else if (!minute.empty()) {
        out = minute;
        if (format >= 2) out += second;
    } else {
        out = second;
    }
    // Reached for 0 seconds, when each unit text above is empty, so the caller still gets a zero
    // with its unit.
    if (out.empty()) out = std::to_string(secs) + Text("unit_sec");
    return out;
}

std::string Utility::SecondsToDayHourMinuteSecond(int64_t seconds, bool isAbbreviation) {
    const int64_t days = seconds / 86400;
    const int64_t hours = seconds / 3600 % 24;
    const int64_t minutes = seconds / 60 % 60;
    const int64_t secs = seconds % 60;
    // The short form shows the largest unit and the next one below it and drops the rest: 7384
    // seconds give 2 hours and 3 minutes without the 4 seconds.
    if (isAbbreviation) {
        if (seconds > 86399)
            return std::to_string(days) + Text("unit_day") + " " +
                   (hours > 0 ? std::to_string(hours) + Text("unit_hour") : "");
        if (hours >= 1)
            return std::to_string(hours) + Text("unit_hour") + " " +
                   (minutes > 0 ? std::to_string(minutes) + Text("unit_min") : "");
        if (minutes >= 1)
            return std::to_string(minutes) + Text("unit_min") + " " +
                   (secs > 0 ? std::to_string(secs) + Text("unit_sec") : "");
        return std::to_string(secs) + Text("unit_sec");
    }
    // Whole days drop the clock part, so 172800 gives "2d". Otherwise minutes and seconds are
    // always shown and hours only above zero: 93784 gives "1d 02:03:04" and 180 gives "03:00".
    if (days > 0 && hours == 0 && minutes == 0 && secs == 0) return std::to_string(days) + "d";
    std::string out = base::Format("{0:D2}:{1:D2}", minutes, secs);
    if (hours > 0) out = base::Format("{0:D2}:", hours) + out;
    if (days > 0) out = std::to_string(days) + "d " + out;
    return out;
}

std::string Utility::TimestampDurationConversion(int64_t currentTime, int64_t startTime) {
    const int64_t diff = base::WrapSub(currentTime, startTime);
    // A start in the future gives a negative difference and also reads as now.
    if (diff < 61) return Text("ui_now");
    // Only the largest unit is shown, so 7384 seconds read as 2 hours; exactly 86400 still comes
    // here and reads as one day.
    if (diff < 86401) return SecondsFormat(diff, 1) + Text("ui_ago");
    // Older times become a date in the clock's own UTC offset, not in the fixed zone of the
    // calendar functions.
    const base::DateTime local = ShiftedDate(startTime, Clock()->UtcOffsetSeconds());
    return base::Format("{0:yyyy-MM-dd HH:mm:ss}", local);
}

std::string Utility::FloatToString(float f) {
    const float whole = std::trunc(f);
    // The threshold hides float noise: 2.5 keeps a decimal while 3.00005 is shown as 3.
    if (static_cast<double>(f - whole) > 0.0001) return base::FormatFloat(f, "F1");
    // The whole part as an integer text; beyond 32 bits (and for NaN) the real's own text rather than the
    // platform's out-of-range integer.
    if (std::fabs(whole) < 2147483648.0f) return std::to_string(base::ToInt32(whole));
    return base::FormatFloat(whole, "F0");
}

// An empty text counts as blank.
bool IsWhiteSpaceOnly(std::string_view text) {
    size_t pos = 0;
    SkipBlanks(text, pos);
    return pos == text.size();
}

std::string Utility::LimitRichTextFontSize(std::string_view text, int32_t standardSize, int32_t minSize,
                                           int32_t maxSize) {
    // All tags are collected before anything changes. Their views point into the caller's text, so
    // editing the copy does not disturb them.
    std::vector<SizeTag> tags;
    for (size_t pos = 0; pos < text.size();) {
        if (auto tag = SizeTagAt(text, pos)) {
            tags.push_back(*tag);
            pos = tag->end;
        } else {
            ++pos;
        }
    }
    std::string out(text);
    for (const SizeTag& tag : tags) {
        // A number too large for 32 bits counts as 0 and so ends up at the minimum size.
        int32_t n = base::TryParseInt32(tag.number).value_or(0);
        // A percentage is taken of the standard size, multiplied in 64 bits: 150% of 30 is 45,
        // which a maximum of 40 then cuts to 40.
        if (tag.percent) n = static_cast<int32_t>(int64_t(standardSize) * n / 100);
        // The maximum is applied last, so it wins if the two limits are crossed.
        n = std::min(maxSize, std::max(minSize, n));
        // Replaces each copy of this exact tag at once; a repeated tag later in the list finds
        // nothing more to change. The new tag is an absolute size without a percent sign.
        ReplaceAll(out, text.substr(tag.begin, tag.end - tag.begin), base::Format("<size={0}>", n));
    }
    return out;
}

// Returns the text unchanged; the number is ignored.
std::string Utility::SetSpace(std::string_view str, int32_t) { return std::string(str); }

// ---- Numbers and identifiers --------------------------------------------------------------------------------

VersionCompareResult Utility::VersionCompare(std::string_view version0, std::string_view version1) {
    // A missing version on either side counts as equal, so it triggers neither outcome.
    if (version0.empty() || version1.empty()) return VersionCompareResult::Equal;
    const auto split = [](std::string_view v) {
        std::vector<int32_t> parts;
        size_t start = 0;
        while (true) {
            size_t dot = v.find('.', start);
            parts.push_back(base::ParseInt32(v.substr(start, dot == std::string_view::npos ? dot : dot - start)));
            if (dot == std::string_view::npos) break;
            start = dot + 1;
        }
        return parts;
    };
    // Parts compare as numbers, not as text, so 1.10 is greater than 1.9.
    const std::vector<int32_t> a = split(version0), b = split(version1);
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (a[i] > b[i]) return VersionCompareResult::GreaterThan;
        if (a[i] < b[i]) return VersionCompareResult::LessThan;
    }
    // With all common parts equal the version with more parts is greater, even if the extra ones
    // are zero: 1.2.0 is above 1.2.
    if (a.size() > b.size()) return VersionCompareResult::GreaterThan;
    if (a.size() < b.size()) return VersionCompareResult::LessThan;
    return VersionCompareResult::Equal;
}

int64_t Utility::ConvertUserIdToInt(std::string_view playerId) {
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        size_t dash = playerId.find('-', start);
        parts.push_back(playerId.substr(start, dash == std::string_view::npos ? dash : dash - start));
        if (dash == std::string_view::npos) break;
        start = dash + 1;
    }
    // The id becomes one decimal text: encoded code, form flag, prefix, number. If the code
    // encodes to 37, then code-123 gives 3700123 and 5-code-123 gives 3715123. The flag keeps the
    // two forms apart in the digits.
    std::string_view prefix, code, number;
    char flag;
    if (parts.size() == 2) {
        prefix = "0", flag = '0', code = parts[0], number = parts[1];
    } else if (parts.size() == 3) {
        prefix = parts[0], flag = '1', code = parts[1], number = parts[2];
    } else {
        return 0;  // not an id of either form
    }
    std::string composed = std::to_string(EncodeStrToInt(code, CHARSET62));
    composed += flag;
    composed += prefix;
    composed += number;
    // A text that is no 64-bit number, through letters in the number or overflow, gives 0, the
    // same as an id of neither form.
    return base::TryParseInt64(composed).value_or(0);
}

namespace {
// The characters (code points) of a text in order; a byte that starts no well-formed sequence is one character.
std::vector<std::string_view> CodePoints(std::string_view text) {
    std::vector<std::string_view> characters;
    for (size_t at = 0; at < text.size();) {
        // At least one byte is taken, otherwise a malformed byte would stop the loop from
        // advancing.
        const size_t length = std::max<size_t>(base::Utf8SequenceLength(text, at), 1);
        characters.push_back(text.substr(at, length));
        at += length;
    }
    return characters;
}
}  // namespace

int32_t Utility::EncodeStrToInt(std::string_view str, std::string_view charset) {
    if (str.empty()) return -1;
    const std::vector<std::string_view> digits = CodePoints(charset);
    const auto n = static_cast<int32_t>(digits.size());
    int32_t value = 0;
    bool first = true;
    for (std::string_view character : CodePoints(str)) {
        // Adding one before multiplying gives texts of different lengths different values, as in
        // spreadsheet columns. With the charset "ab", "a" is 0, "b" is 1, "aa" is 2 and "ba" is 4.
        // Overflow wraps.
        if (!first) value = base::WrapMul(base::WrapAdd(value, int32_t{1}), n);
        first = false;
        const auto it = std::find(digits.begin(), digits.end(), character);
        // A character outside the charset counts as -1 and raises no error.
        value = base::WrapAdd(value, it == digits.end() ? int32_t{-1} : static_cast<int32_t>(it - digits.begin()));
    }
    return value;
}

std::string Utility::DecodeIntToStr(int32_t n, std::string_view charset) {
    const int32_t base = static_cast<int32_t>(charset.size());
    std::string out;
    if (base == 0) return out;
    // Builds the text from its last character forwards. A negative number gives an empty text.
    while (n >= 0) {
        out.insert(out.begin(), charset[static_cast<size_t>(n % base)]);
        // The -1 undoes the one added in encoding: with "ab", 4 gives "a", then 4 / 2 - 1 = 1
        // gives "b" in front, and the next value, -1, ends the loop with "ba".
        n = n / base - 1;
    }
    return out;
}

// std::popcount takes unsigned types only; -1 counts as 32 bits.
int32_t Utility::CountOneInBits(int32_t n) { return std::popcount(static_cast<uint32_t>(n)); }

int32_t Utility::GetRandomSeed() {
    // The first four bytes of a version-4 GUID are random bytes.
    std::random_device device;
    const uint32_t bytes = device();
    // All 32 bits are kept, so the seed may be negative.
    return static_cast<int32_t>(bytes);
}

// Gives f0 at t = 0 and f2 at t = 1, and is only pulled towards f1: with 0, 10, 0 the middle is 5.
// t is not clamped.
float Utility::GetQuadraticBezierFloat(float f0, float f1, float f2, float t) {
    const float u = 1.0f - t;
    return u * u * f0 + 2.0f * t * u * f1 + t * t * f2;
}

std::string Utility::GetHashString(std::string_view inputString) {
    md5_ctx ctx;
    md5_init(&ctx);
    md5_update(&ctx, inputString.size(), reinterpret_cast<const uint8_t*>(inputString.data()));
    uint8_t digest[MD5_DIGEST_SIZE];
    md5_digest(&ctx, MD5_DIGEST_SIZE, digest);
    // Upper case here, lower case in GetMd5HashFromFile, so the two texts differ for the same
    // bytes unless case is ignored.
    return HexDigest(digest, MD5_DIGEST_SIZE, true);
}

std::string Utility::GetMd5HashFromFile(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) throw std::runtime_error("Could not find file '" + fileName + "'.");
    // Hashes chunk by chunk, so a large file is never held in memory whole.
    md5_ctx ctx;
    md5_init(&ctx);
    char chunk[8192];
    while (in.read(chunk, sizeof(chunk)) || in.gcount() > 0)
        md5_update(&ctx, static_cast<size_t>(in.gcount()), reinterpret_cast<const uint8_t*>(chunk));
    uint8_t digest[MD5_DIGEST_SIZE];
    md5_digest(&ctx, MD5_DIGEST_SIZE, digest);
    return HexDigest(digest, MD5_DIGEST_SIZE, false);
}

// ---- Streams and files --------------------------------------------------------------------------------------

std::vector<uint8_t> Utility::Compress(const std::vector<uint8_t>& sourceByte) {
    // compressBound gives the largest size the result can have. compress2 reads size as the room
    // available and overwrites it with the bytes written, hence the resize below.
    uLongf size = compressBound(static_cast<uLong>(sourceByte.size()));
    std::vector<uint8_t> out(size);
    if (compress2(out.data(), &size, sourceByte.data(), static_cast<uLong>(sourceByte.size()), Z_DEFAULT_COMPRESSION) !=
        Z_OK)
        throw ZlibException("zlib compression failed");
    out.resize(size);
    return out;
}

std::stringstream Utility::CompressStream(std::istream& sourceStream) {
    return ToStream(Compress(ReadAll(sourceStream)));
}

std::vector<uint8_t> Utility::DeCompressBytes(const std::vector<uint8_t>& sourceByte, size_t maxSize) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) throw ZlibException("zlib initialisation failed");
    // zlib declares the input pointer non-const but does not write through it.
    stream.next_in = const_cast<Bytef*>(sourceByte.data());
    stream.avail_in = static_cast<uInt>(sourceByte.size());
    std::vector<uint8_t> out;
    uint8_t chunk[16384];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = chunk;
        stream.avail_out = sizeof(chunk);
        status = inflate(&stream, Z_NO_FLUSH);
        const size_t produced = sizeof(chunk) - stream.avail_out;
        // Tested before the chunk is appended, so out never grows past maxSize and the subtraction
        // cannot wrap. With a limit of 20000 and 16384 bytes already out, a further chunk may
        // bring at most 3616.
        if (produced > maxSize - out.size()) {
            // The inflate state must be freed by hand before the throw.
            inflateEnd(&stream);
            throw ZlibSizeLimitException("The zlib stream inflates beyond " + std::to_string(maxSize) + " bytes.");
        }
        out.insert(out.end(), chunk, chunk + produced);
        if (status == Z_BUF_ERROR && stream.avail_in == 0) break;
    }
    inflateEnd(&stream);
    // Only a stream that reached its end marker is returned. Empty or cut-off input stops with
    // Z_BUF_ERROR and throws here, so callers never get partial data.
    if (status != Z_STREAM_END) throw ZlibException("The zlib stream is corrupt or incomplete.");
    return out;
}

std::stringstream Utility::DeCompressStream(std::istream& sourceStream) {
    return ToStream(DeCompressBytes(ReadAll(sourceStream)));
}

// Copies from the input's current position to its end and leaves both streams open.
void Utility::CopyStream(std::istream& input, std::ostream& outPut) {
    char chunk[2000];
    while (input.read(chunk, sizeof(chunk)) || input.gcount() > 0) outPut.write(chunk, input.gcount());
    outPut.flush();
}

std::vector<std::string> Utility::GetAllFilePaths(const std::string& path, std::string_view searchPattern) {
    std::vector<std::string> files;
    GetAllFiles(path, searchPattern, files);
    return files;
}

// Appends to files without clearing it, which the recursion relies on. The pattern is tested
// against the file name alone, never the folder names.
void Utility::GetAllFiles(const std::string& path, std::string_view searchPattern, std::vector<std::string>& files) {
    namespace fs = std::filesystem;
    std::vector<fs::path> own, folders;
    for (const fs::directory_entry& entry : fs::directory_iterator(path)) {
        // Linked folders are not followed: a link back up the tree would never end.
        if (entry.is_directory()) {
            if (!entry.is_symlink()) folders.push_back(entry.path());
        } else if (WildcardMatch(entry.path().filename().string(), searchPattern)) {
            own.push_back(entry.path());
        }
    }
    // A directory iterator has no fixed order. Sorting makes the result repeatable: a folder's own
    // files first, then each subfolder in turn.
    std::sort(own.begin(), own.end());
    std::sort(folders.begin(), folders.end());
    for (const fs::path& p : own) files.push_back(fs::absolute(p).string());
    for (const fs::path& p : folders) GetAllFiles(p.string(), searchPattern, files);
}

void Utility::RefreshFilesFromTemplate(const std::string& directory, std::string_view templateString,
                                       const std::vector<std::pair<std::string, std::string>>& replaceStringInfos) {
    if (templateString.empty()) return;  // every file would be its own target
    namespace fs = std::filesystem;
    const fs::path root = fs::absolute(directory).lexically_normal();
    // The list is complete before the first write, so files created below are not visited in the
    // same run.
    for (const std::string& file : GetAllFilePaths(directory, "*")) {
        if (!std::string_view(file).ends_with(templateString)) continue;
        std::string text = ReadTextFile(file);
        std::string target = file;
        // With the suffix ".tpl", "Foo.txt.tpl" is written to "Foo.txt" beside it; the template
        // itself stays.
        ReplaceAll(target, templateString, "");
        // The pairs apply in order to both text and path, so a later pair also sees what an
        // earlier one inserted.
        for (const auto& [from, to] : replaceStringInfos) {
            ReplaceAll(text, from, to);
            ReplaceAll(target, from, to);
        }
        // The replacements may rewrite the path; the target must stay inside the folder.
        const fs::path normal = fs::path(target).lexically_normal();
        const fs::path relative = normal.lexically_relative(root);
        // For the root /a/b a target /a/c/x is relatively ../c/x and is refused. The test comes
        // before the file is opened, because opening truncates it; targets written earlier in the
        // loop remain.
        if (relative.empty() || *relative.begin() == "..")
            throw ArgumentException("The target path '" + target + "' leaves the folder '" + directory + "'.",
                                    "replaceStringInfos");
        std::ofstream out(normal, std::ios::binary | std::ios::trunc);
        if (!out) throw std::runtime_error("cannot write " + target);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
}

void Utility::Log(std::string_view info) { engine::Log::Debug(info); }

void Utility::LogWarning(std::string_view info) { engine::Log::Warning(info); }

}  // namespace Foundation
