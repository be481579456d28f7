#include "foundation/Utility.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <unordered_map>

#include "base/Exceptions.h"
#include "foundation/I18N.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/LogCapture.h"
#include "testsupport/TempDir.h"
#include "testsupport/TestData.h"

using Foundation::Utility;
using Foundation::VersionCompareResult;

namespace {

enum class ModeKind { None = 0, StageMode = 1, Arena = 2, Event_Tower = 3 };

}  // namespace

template <>
struct EnumNames<ModeKind> {
    static constexpr std::array<std::pair<ModeKind, std::string_view>, 4> Items{
        {{ModeKind::None, "None"},
         {ModeKind::StageMode, "StageMode"},
         {ModeKind::Arena, "Arena"},
         {ModeKind::Event_Tower, "Event_Tower"}}};
};

namespace {

// Unit texts in brackets, so a test sees which key each part used.
class UtilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::LoadLanguage({"unit_day=[d]\nunit_hour=[h]\nunit_min=[m]\nunit_sec=[s]\nui_now=now\nui_ago= ago"});
        clock = std::make_shared<engine::ManualClock>(1767225600123, 3600);
        Utility::SetClock(clock);
    }
    void TearDown() override {
        Utility::SetClock(nullptr);
        Utility::ResetStaticFields();
        I18N::ResetStaticFields();
    }
    std::shared_ptr<engine::ManualClock> clock;
};

// 2026-01-05 was a Monday; its 00:00 UTC+8 is 2026-01-04 16:00 UTC.
constexpr int64_t kMonday = 1767571200 - 8 * 3600;

}  // namespace

TEST_F(UtilityTest, ServerClockFollowsTheDeltaAndResets) {
    EXPECT_EQ(Utility::GetTimeStamp(), 1767225600);  // milliseconds truncated
    EXPECT_EQ(Utility::GetServerTimeStamp(), 1767225600);
    Utility::SetLocalServerDeltaTime(100);
    EXPECT_EQ(Utility::GetServerTimeStamp(), 1767225500);
    clock->Advance(2.5);
    EXPECT_EQ(Utility::GetServerTimeStamp(), 1767225502);
    Utility::ResetStaticFields();
    EXPECT_EQ(Utility::LocalServerDeltaTime(), 0);
    EXPECT_EQ(Utility::GetTimeStamp(base::DateTime{1970, 1, 2, 0, 0, 1}), 86401);
}

TEST_F(UtilityTest, CalendarInUtcPlus8) {
    EXPECT_EQ(Utility::GetZeroOnThatDay(0), -28800);
    EXPECT_EQ(Utility::GetZeroOnThatDay(57600), 57600);  // 16:00:00 UTC opens the next UTC+8 day
    EXPECT_EQ(Utility::GetZeroOnThatDay(57599), -28800);
    EXPECT_EQ(Utility::GetZeroOnThatDay(-1), -28800);
    EXPECT_EQ(Utility::GetZeroOnThatDay(-28801), -28800 - 86400);
    for (const auto& [time, start] : {std::pair<int64_t, int64_t>{57600, 57600}, {57601, 57600 + 86400},
                                      {57599, 57600}, {-28801, -28800}})
        EXPECT_EQ(Utility::GetZeroOnOrAfter(time), start) << time;

    const int64_t sundayLate = kMonday + 6 * 86400 + 86399;
    EXPECT_EQ(Utility::GetDayOfWeek(sundayLate), 0);
    EXPECT_EQ(Utility::GetZeroOnThatWeek(sundayLate), kMonday);  // Sunday belongs to the week begun six days before
    EXPECT_EQ(Utility::GetZeroOnThatWeek(kMonday), kMonday);
    EXPECT_EQ(Utility::GetZeroOnThatWeek(kMonday - 1), kMonday - 7 * 86400);
    EXPECT_EQ(Utility::GetDayOfWeek(kMonday), 1);
    EXPECT_EQ(Utility::GetDayOfWeek(kMonday + 5 * 86400), 6);
    EXPECT_EQ(Utility::GetZeroOnThatWeek(0), -28800 - 3 * 86400);  // 1970-01-01 was a Thursday

    EXPECT_EQ(Utility::TimeStampDifferenceToNaturalDay(kMonday - 1, kMonday), 1);  // one second, across midnight
    EXPECT_EQ(Utility::TimeStampDifferenceToNaturalDay(kMonday, kMonday + 86399), 0);
    EXPECT_EQ(Utility::TimeStampDifferenceToNaturalDay(kMonday + 3 * 86400, kMonday), -3);

    EXPECT_EQ(Utility::GetTimeCurrentTime(kMonday, "yyyy-MM-dd HH:mm"), "2026-01-05 00:00");
    EXPECT_EQ(Utility::GetTimeCurrentTime(0, "yyyyMMdd HH"), "19700101 08");
    EXPECT_EQ(Utility::GetTimeCurrentTime(253402300799 - 28800, "yyyy-MM-dd HH:mm:ss"), "9999-12-31 23:59:59");
    for (int64_t outside : {int64_t{253402300800 - 28800}, INT64_MAX, INT64_MIN})
        EXPECT_THROW(Utility::GetZeroOnThatDay(outside), ArgumentOutOfRangeException) << outside;
}

TEST_F(UtilityTest, DurationToDays) {
    EXPECT_EQ(Utility::DurationToDays(86401, true), 2);
    EXPECT_EQ(Utility::DurationToDays(86401, false), 1);
    EXPECT_EQ(Utility::DurationToDays(86400, true), 1);
    EXPECT_EQ(Utility::DurationToDays(0, true), 0);
    EXPECT_EQ(Utility::DurationToDays(-5, true), 0);
}

TEST_F(UtilityTest, SecondsFormatKeepsUpToFormatUnitsFromTheLargest) {
    struct Case {
        int64_t seconds;
        int32_t format;
        const char* expected;
    };
    const Case cases[] = {
        {0, 1, "0[s]"},
        {59, 4, "59[s]"},
        {3600, 3, "1[h]"},
        {3661, 2, "1[h]1[m]"},
        {3661, 3, "1[h]1[m]1[s]"},
        {86460, 3, "1[d]1[m]"},  // the empty hour part drops out
        {90061, 1, "1[d]"},
        {90061, 4, "1[d]1[h]1[m]1[s]"},
        {125, 1, "2[m]"},
        {125, 2, "2[m]5[s]"},
    };
    for (const Case& c : cases) EXPECT_EQ(Utility::SecondsFormat(c.seconds, c.format), c.expected) << c.seconds;
}

TEST_F(UtilityTest, SecondsToDayHourMinuteSecond) {
    struct Case {
        int64_t seconds;
        bool abbreviated;
        const char* expected;
    };
    const Case cases[] = {
        {86400, false, "1d"},      {90061, false, "1d 01:01:01"}, {86460, false, "1d 01:00"}, {3725, false, "01:02:05"},
        {65, false, "01:05"},      {0, false, "00:00"},           {90061, true, "1[d] 1[h]"}, {86400, true, "1[d] "},
        {3660, true, "1[h] 1[m]"}, {3600, true, "1[h] "},         {61, true, "1[m] 1[s]"},    {5, true, "5[s]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utility::SecondsToDayHourMinuteSecond(c.seconds, c.abbreviated), c.expected) << c.seconds;
}

TEST_F(UtilityTest, TimestampDurationConversionBoundaries) {
    const int64_t now = 1767225600;
    EXPECT_EQ(Utility::TimestampDurationConversion(now, now - 60), "now");
    EXPECT_EQ(Utility::TimestampDurationConversion(now, now - 61), "1[m] ago");
    EXPECT_EQ(Utility::TimestampDurationConversion(now, now - 86400), "1[d] ago");
    // Older than a day: the date in the device's zone (UTC+1 on this clock).
    EXPECT_EQ(Utility::TimestampDurationConversion(now, now - 86401), "2025-12-31 00:59:59");
}

TEST_F(UtilityTest, FloatToString) {
    struct Case {
        float value;
        const char* expected;
    };
    const Case cases[] = {{1.00001f, "1"},        {0.25f, "0.3"},        {-1.5f, "-1"}, {2.0f, "2"},
                          {2.96f, "3.0"},         {12.34f, "12.3"},      {0.0f, "0"},   {-0.5f, "0"},
                          {1e10f, "10000000000"}, {-3e9f, "-3000000000"}};
    for (const Case& c : cases) EXPECT_EQ(Utility::FloatToString(c.value), c.expected) << c.value;
}

TEST_F(UtilityTest, LimitRichTextFontSize) {
    EXPECT_EQ(Utility::LimitRichTextFontSize("<size=50>a</size><size = 5 >b", 30, 10, 40),
              "<size=40>a</size><size=10>b");
    EXPECT_EQ(Utility::LimitRichTextFontSize("<size=50%>x", 30, 10, 40), "<size=15>x");
    EXPECT_EQ(Utility::LimitRichTextFontSize("<size=20>a<size=20>b", 30, 10, 40), "<size=20>a<size=20>b");
    EXPECT_EQ(Utility::LimitRichTextFontSize("<\xE3\x80\x80size=99>w", 30, 10, 40), "<size=40>w");  // U+3000
    EXPECT_EQ(Utility::LimitRichTextFontSize("<size=99999999999>z", 30, 10, 40), "<size=10>z");     // unparsable: 0
    EXPECT_EQ(Utility::LimitRichTextFontSize("plain <b>text</b> <size=x>", 30, 10, 40), "plain <b>text</b> <size=x>");
    EXPECT_EQ(Utility::SetSpace("a. b", 12), "a. b");
}

TEST_F(UtilityTest, VersionCompare) {
    struct Case {
        const char* a;
        const char* b;
        VersionCompareResult expected;
    };
    const Case cases[] = {
        {"1.10.0", "1.9.3", VersionCompareResult::GreaterThan},
        {"1.2", "1.10", VersionCompareResult::LessThan},
        {"1.0.0", "1.0", VersionCompareResult::GreaterThan},
        {"1.0", "1.0.0", VersionCompareResult::LessThan},
        {"2.3.4", "2.3.4", VersionCompareResult::Equal},
        {"", "1.0", VersionCompareResult::Equal},
        {"1.0", "", VersionCompareResult::Equal},
        {"2", "10", VersionCompareResult::LessThan},
    };
    for (const Case& c : cases) EXPECT_EQ(Utility::VersionCompare(c.a, c.b), c.expected) << c.a << " " << c.b;
    EXPECT_THROW(Utility::VersionCompare("1.a", "1.0"), FormatException);
    EXPECT_THROW(Utility::VersionCompare("1..2", "1.0"), FormatException);
    EXPECT_THROW(Utility::VersionCompare("1.0", "1.99999999999"), OverflowException);
}

TEST_F(UtilityTest, IdEncodings) {
    const std::string_view cs = Utility::CHARSET62;
    EXPECT_EQ(Utility::EncodeStrToInt("0", cs), 0);
    EXPECT_EQ(Utility::EncodeStrToInt("z", cs), 61);
    EXPECT_EQ(Utility::EncodeStrToInt("00", cs), 62);
    EXPECT_EQ(Utility::EncodeStrToInt("AB", cs), 693);
    EXPECT_EQ(Utility::EncodeStrToInt("", cs), -1);
    EXPECT_EQ(Utility::EncodeStrToInt("zzzzzz", cs), 1896812137);  // six characters wrap in 32 bits
    for (const char* code : {"0", "z", "00", "AB", "zz", "000", "Zk3", "zzzzz"})
        EXPECT_EQ(Utility::DecodeIntToStr(Utility::EncodeStrToInt(code, cs), cs), code);
    EXPECT_EQ(Utility::DecodeIntToStr(-1, cs), "");
    // Characters are code points: a three-letter charset of two-byte letters has base 3.
    EXPECT_EQ(Utility::EncodeStrToInt("\u03b2", "\u03b1\u03b2\u03b3"), 1);
    EXPECT_EQ(Utility::EncodeStrToInt("\u03b3\u03b2", "\u03b1\u03b2\u03b3"), 10);
    EXPECT_EQ(Utility::EncodeStrToInt("x", "\u03b1\u03b2\u03b3"), -1) << "a character outside the charset";

    EXPECT_EQ(Utility::ConvertUserIdToInt("AB-123"), 69300123);
    EXPECT_EQ(Utility::ConvertUserIdToInt("5-AB-123"), 69315123);
    EXPECT_EQ(Utility::ConvertUserIdToInt("AB-12x"), 0);
    EXPECT_EQ(Utility::ConvertUserIdToInt("zzzzz-99999999999999"), 0);  // too long for 64 bits
    EXPECT_EQ(Utility::ConvertUserIdToInt("no-dash-here-at-all"), 0);
    EXPECT_EQ(Utility::ConvertUserIdToInt("plain"), 0);
}

TEST_F(UtilityTest, BitsBezierHashesAndDraws) {
    EXPECT_EQ(Utility::CountOneInBits(0), 0);
    EXPECT_EQ(Utility::CountOneInBits(0b1011), 3);
    EXPECT_EQ(Utility::CountOneInBits(-1), 32);
    EXPECT_EQ(Utility::CountOneInBits(INT32_MIN), 1);
    EXPECT_FLOAT_EQ(Utility::GetQuadraticBezierFloat(0, 10, 0, 0.5f), 5.0f);
    EXPECT_FLOAT_EQ(Utility::GetQuadraticBezierFloat(1, 2, 3, 1.0f), 3.0f);
    // MD5 test suite of RFC 1321.
    EXPECT_EQ(Utility::GetHashString(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(Utility::GetHashString("abc"), "900150983CD24FB0D6963F7D28E17F72");
    testsupport::TempDir dir;
    testsupport::WriteFile(dir / "f.txt", "abc");
    EXPECT_EQ(Utility::GetMd5HashFromFile((dir / "f.txt").string()), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_THROW(Utility::GetMd5HashFromFile((dir / "none").string()), std::runtime_error);

    std::mt19937 generator(7);
    for (int i = 0; i < 100; ++i) {
        const double d = Utility::NextDouble(&generator, -2.0, 3.0);
        EXPECT_GE(d, -2.0);
        EXPECT_LT(d, 3.0);
    }
    EXPECT_EQ(Utility::NextDouble<std::mt19937>(nullptr, 1.0, 2.0), 0.0);
    struct FixedDraw {
        double NextDouble() { return 0.5; }
    } fixed;
    EXPECT_EQ(Utility::NextDouble(&fixed, 10.0, 20.0), 15.0);
    std::set<int32_t> seeds;
    for (int i = 0; i < 16; ++i) seeds.insert(Utility::GetRandomSeed());
    EXPECT_GT(seeds.size(), 1u);
}

TEST_F(UtilityTest, ZlibRoundTripAndCorruptStreams) {
    const std::vector<uint8_t> data(5000, 'q');
    const std::vector<uint8_t> packed = Utility::Compress(data);
    ASSERT_GE(packed.size(), 2u);
    EXPECT_EQ(packed[0], 0x78);  // RFC 1950 header
    EXPECT_LT(packed.size(), data.size());
    EXPECT_EQ(Utility::DeCompressBytes(packed), data);
    EXPECT_EQ(Utility::DeCompressBytes(Utility::Compress({})), std::vector<uint8_t>{});

    std::stringstream source("stream payload");
    std::stringstream packedStream = Utility::CompressStream(source);
    std::stringstream unpacked = Utility::DeCompressStream(packedStream);
    EXPECT_EQ(unpacked.str(), "stream payload");

    std::vector<uint8_t> truncated(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(packed.size() / 2));
    EXPECT_THROW(Utility::DeCompressBytes(truncated), Foundation::ZlibException);
    EXPECT_THROW(Utility::DeCompressBytes({1, 2, 3, 4}), Foundation::ZlibException);
    // A size limit: exactly the limit inflates, one byte less is refused as over the limit.
    EXPECT_EQ(Utility::DeCompressBytes(packed, data.size()), data);
    EXPECT_THROW(Utility::DeCompressBytes(packed, data.size() - 1), Foundation::ZlibSizeLimitException);

    std::stringstream in(std::string(4500, 'x')), out;
    Utility::CopyStream(in, out);
    EXPECT_EQ(out.str(), std::string(4500, 'x'));
}

TEST_F(UtilityTest, GenericOperations) {
    const std::vector<std::pair<int, char>> table{{0, 'a'}, {10, 'b'}, {20, 'c'}};
    EXPECT_EQ(Utility::GetIntervalValue(5, table), 'a');
    EXPECT_EQ(Utility::GetIntervalValue(10, table), 'a');
    EXPECT_EQ(Utility::GetIntervalValue(15, table), 'b');
    EXPECT_EQ(Utility::GetIntervalValue(25, table), 'c');
    EXPECT_EQ(Utility::GetIntervalValue(-100, table), 'a');
    EXPECT_EQ(Utility::GetIntervalValue(1.5f, std::vector<std::pair<float, int>>{{9.0f, 4}}), 4);
    EXPECT_THROW(Utility::GetIntervalValue(1, std::vector<std::pair<int, int>>{}), InvalidOperationException);

    std::map<std::string, int> first{{"a", 1}}, second{{"a", 9}, {"b", 2}};
    Utility::MergeDictionary(&first, &second);
    EXPECT_EQ(first, (std::map<std::string, int>{{"a", 1}, {"b", 2}}));
    Utility::MergeDictionary<std::map<std::string, int>>(&first, nullptr);
    EXPECT_EQ(first.size(), 2u);

    std::vector<int> one{7};
    Utility::ShuffleList(one);
    EXPECT_EQ(one, std::vector<int>{7});
    std::vector<int> many{1, 2, 3, 4, 5, 6, 7, 8};
    Utility::ShuffleList(many);
    std::sort(many.begin(), many.end());
    EXPECT_EQ(many, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));  // a permutation
    std::vector<int> empty;
    Utility::ShuffleList(empty);

    struct Base {
        int a = 0;
        std::vector<int> list;
    };
    struct Derived : Base {
        int own = 0;
    };
    Derived source;
    source.a = 3;
    source.list = {1, 2};
    source.own = 9;
    Derived target;
    Utility::CopyTo<Base>(source, target);
    EXPECT_EQ(target.a, 3);
    EXPECT_EQ(target.list, (std::vector<int>{1, 2}));
    EXPECT_EQ(target.own, 0);  // not declared on Base
    Base copy = Utility::CloneOf(static_cast<const Base&>(source));
    copy.list.push_back(3);
    EXPECT_EQ(source.list.size(), 2u);
}

TEST_F(UtilityTest, EnumerationParsing) {
    EXPECT_EQ(Utility::StringToEnum<ModeKind>("Arena"), ModeKind::Arena);
    EXPECT_EQ(Utility::StringToEnum<ModeKind>("2"), ModeKind::Arena);
    EXPECT_THROW(Utility::StringToEnum<ModeKind>("arena"), ArgumentException);
    EXPECT_EQ(Utility::StringToEnumIgnoreCase<ModeKind>("stage_mode"), ModeKind::StageMode);
    EXPECT_EQ(Utility::StringToEnumIgnoreCase<ModeKind>("ARENA"), ModeKind::Arena);
    try {
        Utility::StringToEnumIgnoreCase<ModeKind>("event_tower");  // the member's own underscore never matches
        FAIL() << "matched a member whose name holds an underscore";
    } catch (const ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName, "T:enumString:eventtower");
    }
}

TEST_F(UtilityTest, FolderListingAndTemplates) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir / "b/inner");
    std::filesystem::create_directories(dir / "a");
    testsupport::WriteFile(dir / "z.txt", "1");
    testsupport::WriteFile(dir / "m.txt", "2");
    testsupport::WriteFile(dir / "skip.bin", "3");
    testsupport::WriteFile(dir / "a/x.txt", "4");
    testsupport::WriteFile(dir / "b/inner/y.txt", "5");
    testsupport::WriteFile(dir / "b/w.txt", "6");
    const std::string root = std::filesystem::absolute(dir.Path()).string();
    const std::vector<std::string> expected{root + "/m.txt", root + "/z.txt", root + "/a/x.txt", root + "/b/w.txt",
                                            root + "/b/inner/y.txt"};
    EXPECT_EQ(Utility::GetAllFilePaths(root, "*.txt"), expected);
    EXPECT_EQ(Utility::GetAllFilePaths(root, "?.bin"), std::vector<std::string>{});
    EXPECT_THROW(Utility::GetAllFilePaths(root + "/missing", "*"), std::filesystem::filesystem_error);

    testsupport::WriteFile(dir / "a/HeroView.cs.tpl", "class HeroView : Base {}");
    Utility::RefreshFilesFromTemplate(root, ".tpl", {{"Hero", "Troop"}});
    EXPECT_EQ(testsupport::ReadFile(dir / "a/TroopView.cs"), "class TroopView : Base {}");
    // A replacement that would move the target out of the folder is refused.
    EXPECT_THROW(Utility::RefreshFilesFromTemplate(root, ".tpl", {{"a/Hero", "../../Hero"}}), ArgumentException);
    EXPECT_FALSE(std::filesystem::exists(dir.Path().parent_path().parent_path() / "HeroView.cs"));

    std::filesystem::create_directory_symlink(dir.Path(), dir / "b/loop");  // not followed
    EXPECT_EQ(Utility::GetAllFilePaths(root, "*.txt"), expected);

    testsupport::LogCapture log;
    Utility::Log("plain line");
    Utility::LogWarning("careful");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Debug, "plain line"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "careful"));
}
