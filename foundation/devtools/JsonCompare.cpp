/*
 * Walks two JSON trees in step and appends one entry, with its path and both values, for each
 * place where they differ. GetDifferentInfos decides by kind: objects and arrays hand each pair of
 * children to CompareItems, which either recurses or records a child present on one side only.
 * Differing numbers pass through RecordNumbers, which can replace them with date or duration texts
 * when dataCompareJson is set. Results go into the caller's list, which is appended to and not
 * cleared.
 */
#include "foundation/devtools/JsonCompare.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "base/Conversions.h"
#include "base/DateTime.h"
#include "base/Exceptions.h"
#include "foundation/Utility.h"

namespace {

using Json = nlohmann::ordered_json;

// Integers above this are dates, from DurationThreshold on durations.
constexpr int64_t DateThreshold = 999999999;
constexpr int64_t DurationThreshold = 100000;
// The wall-clock seconds a date can be written for: 0001-01-01 00:00:00 to 9999-12-31 23:59:59.
constexpr int64_t FirstWritableSecond = -62135596800;
constexpr int64_t LastWritableSecond = 253402300799;
// The longest duration written, in seconds (the largest time span of 100 ns ticks in 64 bits).
constexpr double LongestDuration = 922337203685.0;

enum class Kind { Object, Array, Integer, Float, Text, Boolean, Null };

// Maps the library's value types to the kinds that are compared. Binary and discarded values have
// no kind and reach the throw at the end.
Kind KindOf(const Json& value) {
    switch (value.type()) {
        case Json::value_t::object:
            return Kind::Object;
        case Json::value_t::array:
            return Kind::Array;
        // Signedness is how the parser stored a number, not a kind of its own.
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return Kind::Integer;
        case Json::value_t::number_float:
            return Kind::Float;
        case Json::value_t::string:
            return Kind::Text;
        case Json::value_t::boolean:
            return Kind::Boolean;
        case Json::value_t::null:
            return Kind::Null;
        default:
            break;
    }
    throw ArgumentOutOfRangeException("Specified argument was out of the range of valid values.", "jToken0");
}

// Returns a longer copy, so siblings visited in the same loop each start from the unchanged parent
// path.
std::vector<std::string> Extended(const std::vector<std::string>& path, std::string key) {
    std::vector<std::string> out = path;
    out.push_back(std::move(key));
    return out;
}

void Record(std::vector<DifferentInfo>& infos, const std::vector<std::string>& path, Json data0, Json data1) {
    infos.push_back({path, std::move(data0), std::move(data1)});
}

std::optional<std::string> DateText(int64_t seconds) {
    // Compared before the zone is added, so a value near the integer limits cannot overflow.
    const int64_t zone = Foundation::Utility::ZoneOffsetSeconds;
    // The zone is taken off the bounds instead: the last accepted second is 253402300799 - 28800 =
    // 253402271999, which is 23:59:59 on the last day once the zone is added.
    if (seconds < FirstWritableSecond - zone || seconds > LastWritableSecond - zone) return std::nullopt;
    return JsonCompare::FormattingDate(seconds);
}

// Unequal numbers: both as dates, both as durations, or unchanged. Values beyond the calendar or the longest
// duration stay unchanged.
void RecordNumbers(std::vector<DifferentInfo>& infos, const std::vector<std::string>& path, const Json& data0,
                   const Json& data1, bool asDates, bool asDurations, int64_t seconds0, int64_t seconds1,
                   double duration0, double duration1) {
    // Dates win when both flags are set. If either side cannot be written as a date, both stay raw
    // numbers; durations are not tried as a second choice.
    if (asDates) {
        auto date0 = DateText(seconds0);
        auto date1 = DateText(seconds1);
        if (date0 && date1) return Record(infos, path, *date0, *date1);
    } else if (asDurations && std::fabs(duration0) <= LongestDuration && std::fabs(duration1) <= LongestDuration) {
        // One large side is enough to turn both into durations: 100000 against 50 is recorded as
        // "1d 03:46:40" and "00:00:50".
        return Record(infos, path, JsonCompare::FormattingTime(duration0), JsonCompare::FormattingTime(duration1));
    }
    Record(infos, path, data0, data1);
}

// Pads to at least two digits and puts the sign outside the padding: 5 gives "05", -5 gives "-05"
// and 123 stays "123".
std::string TwoDigits(int64_t value) {
    std::string digits = std::to_string(std::llabs(value));
    if (digits.size() < 2) digits.insert(0, 1, '0');
    return value < 0 ? "-" + digits : digits;
}

}  // namespace

void JsonCompare::GetDifferentInfos(const Json& jToken0, const Json& jToken1, const std::vector<std::string>& list,
                                    std::vector<DifferentInfo>& differentInfos, bool dataCompareJson) {
    const Kind kind0 = KindOf(jToken0);
    const Kind kind1 = KindOf(jToken1);
    // A change of kind is recorded whole, without descending. Integer and Float are separate
    // kinds, so 5 against 5.0 counts as a difference.
    if (kind0 != kind1) return Record(differentInfos, list, jToken0, jToken1);
    switch (kind0) {
        case Kind::Object: {
            std::vector<std::string> keys;
            // The union of keys, those of jToken0 first in their own order, then those found only
            // in jToken1: {a, b} and {b, c} are visited as a, b, c.
            CollectKeys(jToken0, keys);
            CollectKeys(jToken1, keys);
            for (const std::string& key : keys) {
                auto member0 = jToken0.find(key);
                auto member1 = jToken1.find(key);
                CompareItems(differentInfos, member0 == jToken0.end() ? nullptr : &*member0, Extended(list, key),
                             member1 == jToken1.end() ? nullptr : &*member1, dataCompareJson);
            }
            return;
        }
        case Kind::Array: {
            // Elements are paired by index, not matched by content. [1, 2, 3] against [2, 3] gives
            // three entries: 1 and 2, 2 and 3, then 3 and null.
            const size_t count = std::max(jToken0.size(), jToken1.size());
            for (size_t i = 0; i < count; ++i)
                CompareItems(differentInfos, i < jToken0.size() ? &jToken0[i] : nullptr,
                             Extended(list, std::to_string(i)), i < jToken1.size() ? &jToken1[i] : nullptr,
                             dataCompareJson);
            return;
        }
        case Kind::Integer: {
            // Equality is settled on the stored integers, before the conversion to double, so
            // large values that would round to the same double still count as different.
            if (jToken0 == jToken1) return;
            // Compared as doubles for the thresholds: exact for every value that can be a date or a duration.
            const double value0 = jToken0.get<double>();
            const double value1 = jToken1.get<double>();
            const bool dates = dataCompareJson && (value0 > DateThreshold || value1 > DateThreshold);
            const bool durations = dataCompareJson && (value0 >= DurationThreshold || value1 >= DurationThreshold);
            return RecordNumbers(differentInfos, list, jToken0, jToken1, dates, durations, base::ToInt64(value0),
                                 base::ToInt64(value1), value0, value1);
        }
        case Kind::Float: {
            const double value0 = jToken0.get<double>();
            const double value1 = jToken1.get<double>();
            const double difference = value0 - value1;
            // NaN on either side gives a NaN difference and is passed over as if equal; so are two
            // infinities of the same sign.
            if (difference == 0 || std::isnan(difference)) return;
            const bool dates = dataCompareJson && (value0 >= 1e9 || value1 >= 1e9);
            const bool durations = dataCompareJson && (value0 >= 1e5 || value1 >= 1e5);
            // A date from the value as milliseconds, written to the second.
            auto seconds = [](double value) { return base::ToInt64(std::floor(value * 1000) / 1000); };
            return RecordNumbers(differentInfos, list, jToken0, jToken1, dates, durations, seconds(value0),
                                 seconds(value1), value0, value1);
        }
        case Kind::Text:
        case Kind::Boolean:
            if (jToken0 != jToken1) Record(differentInfos, list, jToken0, jToken1);
            return;
        case Kind::Null:
            return;
    }
}

void JsonCompare::CompareItems(std::vector<DifferentInfo>& differentInfos, const Json* item0,
                               const std::vector<std::string>& keyList, const Json* item1, bool dataCompareJson) {
    if (item0 && item1) return GetDifferentInfos(*item0, *item1, keyList, differentInfos, dataCompareJson);
    if (!item0 && !item1) return;
    // The absent side is written as JSON null. A member that is missing on one side and null on
    // the other is therefore still recorded, with null for both values.
    Record(differentInfos, keyList, item0 ? *item0 : Json(nullptr), item1 ? *item1 : Json(nullptr));
}

// Appends only keys not yet in the list, keeping first-seen order, which lets the caller run it on
// both objects in turn. The linear search makes the cost grow with the square of the key count.
void JsonCompare::CollectKeys(const Json& jObject, std::vector<std::string>& keys) {
    for (auto it = jObject.begin(); it != jObject.end(); ++it)
        if (std::find(keys.begin(), keys.end(), it.key()) == keys.end()) keys.push_back(it.key());
}

// Splits whole seconds into units and drops the day part below one day. 90061 is 1 day, 90061 /
// 3600 % 24 = 1 hour, 1 minute and 1 second, written "1d 01:01:01"; 3661 is written "01:01:01".
std::string JsonCompare::FormattingTime(double duration) {
    const int64_t total = base::ToInt64(duration);
    const int64_t days = total / 86400;
    const int64_t hours = total / 3600 % 24;
    const int64_t minutes = total / 60 % 60;
    const int64_t seconds = total % 60;
    if (total >= 86400)
        return std::to_string(days) + "d " + TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
    if (total >= 3600) return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
    if (total >= 60) return "00:" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
    return "00:00:" + TwoDigits(seconds);
}

// Shifts the timestamp by the zone offset and formats the result as wall-clock time. It has no
// range check of its own; DateText tests the bounds before calling it.
std::string JsonCompare::FormattingDate(int64_t seconds) {
    const base::DateTime wall = base::DateTime::FromUnixSeconds(seconds + Foundation::Utility::ZoneOffsetSeconds);
    return base::FormatDateTime(wall, "yyyy-MM-dd hh:mm:ss");
}
