/*
 * Checks the JSON comparison through small documents written as text, plus values built in code
 * where the parser cannot produce the wanted kind. Most cases run through one helper that parses
 * two texts and returns the recorded differences, whose order is part of what is expected. The
 * tables cover paths, kinds of value, and the limits at which numbers become durations or dates.
 */
#include "foundation/devtools/JsonCompare.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Exceptions.h"

namespace {

using Json = nlohmann::ordered_json;
using Path = std::vector<std::string>;

// Starts with an empty path and a fresh list, so the expected paths begin at the root and no
// records carry over between calls.
std::vector<DifferentInfo> Differences(const std::string& a, const std::string& b, bool dataCompareJson = false) {
    std::vector<DifferentInfo> infos;
    JsonCompare::GetDifferentInfos(Json::parse(a), Json::parse(b), {}, infos, dataCompareJson);
    return infos;
}

TEST(JsonCompareTest, ListsPathsOfKeysAndIndicesWithAMissingValueAsNull) {
    // Index "1" is the second array element, and "t" exists only on the left, so its right side is
    // null.
    EXPECT_EQ(Differences(R"({"a": [1, 2], "t": 0})", R"({"a": [1, 3]})"),
              (std::vector<DifferentInfo>{{Path{"a", "1"}, 2, 3}, {Path{"t"}, 0, nullptr}}));
    EXPECT_EQ(Differences(R"({"a": 1, "b": [1, 2]})", R"({"a": 1, "b": [1, 3], "c": true})"),
              (std::vector<DifferentInfo>{{Path{"b", "1"}, 2, 3}, {Path{"c"}, nullptr, true}}));

    // The first object's keys in order, then the second's new ones; deep paths; arrays of unequal length.
    EXPECT_EQ(Differences(R"({"z": {"k": [0, {"q": "x"}]}, "m": null})", R"({"n": 1, "z": {"k": [0, {"q": "y"}, 5]}})"),
              (std::vector<DifferentInfo>{{Path{"z", "k", "1", "q"}, "x", "y"},
                                          {Path{"z", "k", "2"}, nullptr, 5},
                                          {Path{"m"}, nullptr, nullptr},
                                          {Path{"n"}, nullptr, 1}}))
        << "a member present as null against a missing one is still a difference";

    // The path handed in is the prefix of every record.
    std::vector<DifferentInfo> infos;
    JsonCompare::GetDifferentInfos(Json(1), Json(2), {"root"}, infos, false);
    EXPECT_EQ(infos, (std::vector<DifferentInfo>{{Path{"root"}, 1, 2}}));
}

TEST(JsonCompareTest, EqualValuesOfEveryKindGiveNothingAndDifferentKindsAreRecorded) {
    // Number formatting is switched on here to show that it adds no record for equal values.
    for (const char* same : {R"({"a": [1, "x", true, null, 1.5, {"b": []}]})", "7", "\"t\"", "false", "null", "[]"})
        EXPECT_TRUE(Differences(same, same, true).empty()) << same;
    std::vector<DifferentInfo> infos;
    // The parser stores a non-negative integer as unsigned, so the signed 2 has to be built in
    // code.
    JsonCompare::GetDifferentInfos(Json(int64_t{2}), Json(uint64_t{2}), {}, infos, true);
    EXPECT_TRUE(infos.empty()) << "a signed and an unsigned number are one kind";

    struct Case {
        const char* a;
        const char* b;
    };
    // An integer and a float are different kinds, so 1 against 1.0 is recorded although the two
    // are numerically equal. The numbers here are too small to be rewritten as times, so the
    // records must equal the parsed input.
    for (const Case& c : {Case{"1", "1.0"}, Case{"1", "\"1\""}, Case{"[]", "{}"}, Case{"null", "false"},
                          Case{R"("A")", R"("a")"}, Case{"true", "false"}, Case{"-1", "1"}}) {
        const auto infos = Differences(c.a, c.b, true);
        // Stops the test before infos[0] is read from an empty list.
        ASSERT_EQ(infos.size(), 1u) << c.a << " " << c.b;
        // A difference at the root has no keys or indices to name, so its path is empty.
        EXPECT_EQ(infos[0].KeyList, Path{});
        EXPECT_EQ(infos[0].Data0, Json::parse(c.a));
        EXPECT_EQ(infos[0].Data1, Json::parse(c.b));
    }
}

TEST(JsonCompareTest, WithDataCompareUnequalNumbersAreWrittenAsDatesOrDurations) {
    struct Case {
        const char* a;
        const char* b;
        bool dataCompare;
        Json data0, data1;
    };
    // 100000 seconds are one day (86400) plus 13600, which is 3 h 46 min 40 s. The pairs around
    // 100000 and 1000000000 pin both limits: 99999 stays a number, while 999999999 is a duration
    // unless its partner reaches the date limit. 1000043200 lies twelve hours after 1000000000, so
    // both give the same text on a 12-hour clock and the record is still kept.
    const std::vector<Case> cases = {
        {"100000", "100060", true, "1d 03:46:40", "1d 03:47:40"},
        {"120", "3725", true, 120, 3725},
        {"100000", "100060", false, 100000, 100060},
        // Either value decides; the other is written the same way.
        {"5", "100000", true, "00:00:05", "1d 03:46:40"},
        {"99999", "3600", true, 99999, 3600},
        // Dates on the calendar's clock (UTC+8), 12-hour: 1000000000 is 2001-09-09 01:46:40 UTC.
        {"1000000000", "1000043200", true, "2001-09-09 09:46:40", "2001-09-09 09:46:40"},
        {"999999999", "1000000000", true, "2001-09-09 09:46:39", "2001-09-09 09:46:40"},
        {"999999999", "999999998", true, "11574d 01:46:39", "11574d 01:46:38"},
        {"1000000000", "1000000001", false, 1000000000, 1000000001},
        // Floats: durations from 1e5, dates from 1e9, truncated to the second.
        {"100000.5", "100001.75", true, "1d 03:46:40", "1d 03:46:41"},
        {"1.5", "2.5", true, 1.5, 2.5},
        {"1000000000.9", "1.5", true, "2001-09-09 09:46:40", "1970-01-01 08:00:01"},
        // Beyond the calendar's last day, the values stay as they are.
        {"1000000000000", "1", true, 1000000000000, 1},
        // Near the integer limit: no overflow when the zone is added.
        {"9223372036854770000", "1", true, Json(int64_t{9223372036854770000}), 1},
    };
    for (const Case& c : cases) {
        const auto infos = Differences(c.a, c.b, c.dataCompare);
        ASSERT_EQ(infos.size(), 1u) << c.a << " " << c.b;
        EXPECT_EQ(infos[0].Data0, c.data0) << c.a << " " << c.b;
        EXPECT_EQ(infos[0].Data1, c.data1) << c.a << " " << c.b;
    }
    // Equality is decided on the numbers, so equal values in the date range give no record.
    EXPECT_TRUE(Differences("1000000000.25", "1000000000.25", true).empty());
}

TEST(JsonCompareTest, FormattingTimeWritesDaysHoursMinutesAndSeconds) {
    struct Case {
        double duration;
        const char* text;
    };
    // 90061 is 86400 + 3600 + 60 + 1, one of each unit. 59.99 shows that fractions are cut, not
    // rounded, or it would become a minute. A negative duration takes the shortest form and keeps
    // its sign in the seconds.
    for (const Case& c : {Case{90061, "1d 01:01:01"}, Case{86400, "1d 00:00:00"}, Case{864000 + 59.9, "10d 00:00:59"},
                          Case{86399, "23:59:59"}, Case{3600, "01:00:00"}, Case{3599, "00:59:59"}, Case{60, "00:01:00"},
                          Case{59.99, "00:00:59"}, Case{0, "00:00:00"}, Case{-5, "00:00:-05"}})
        EXPECT_EQ(JsonCompare::FormattingTime(c.duration), c.text) << c.duration;
}

TEST(JsonCompareTest, JsonKindsOutsideTheListAreOutOfRange) {
    std::vector<DifferentInfo> infos;
    // JSON text has no binary values, so this one is built in code. It is compared with itself,
    // which shows that the kind is rejected even when both sides are equal.
    const Json binary = Json::binary({1, 2});
    EXPECT_THROW(JsonCompare::GetDifferentInfos(binary, binary, {}, infos, false), ArgumentOutOfRangeException);
    // Nested under a key, the same value must raise the exception through the enclosing object's
    // comparison.
    EXPECT_THROW(
        JsonCompare::GetDifferentInfos(Json::object({{"a", binary}}), Json::object({{"a", binary}}), {}, infos, false),
        ArgumentOutOfRangeException);
    EXPECT_TRUE(infos.empty());
}

}  // namespace
