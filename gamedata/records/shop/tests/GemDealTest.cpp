/*
 * Checks how shop records turn JSON rows into fields, how queries work their answers out from
 * those fields, and how rows compare with binary records. Rows come from DealRow, SetRow or a
 * literal, often with one key altered, and go to a record's constructor; the result is checked
 * directly and, in several tests, again after ThroughBinary. A gem deal set holds deal ids alone,
 * so tests that ask for its duration or current deal use the GemDealSets fixture, which loads the
 * deal table first. Tests of plain fields need no table.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "gamedata/readers/MessagePackSerializer.h"
#include "gamedata/readers/TableWriter.h"
#include "gamedata/records/shop/GdsAccrueReward.h"
#include "gamedata/records/shop/GdsGemDeal.h"
#include "gamedata/records/shop/GdsSku.h"
#include "gamedata/records/shop/tests/BinaryRoundTrip.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/GdsPendingRecords.h"
#include "gamedata/store/tests/KindErrorCases.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/TableFetchers.h"

using Json = nlohmann::ordered_json;
using binary_round_trip::ThroughBinary;

namespace {

// The draw counts are the keys of draw_times, listed as 30, 10, 20. A smallest count of 10
// therefore can't come from taking the first key or the smallest value.
Json DealRow(const std::string& id, int countdown) {
    return Json{{"id", id},
                {"name", "deal " + id},
                {"background_pfb", "bg"},
                {"countdown", countdown},
                {"guarantee_info", "ui_at_least"},
                {"hud_entry_pfb", "hud"},
                {"image_pfb", "img"},
                {"order", 2},
                {"price", Json::parse(R"([["c", ["p-gem", 300]]])")},
                {"rate_desc", "ui_rates"},
                {"stock", 3},
                {"title", "ui_title"},
                {"yield_item_pfb", Json::parse(R"([[0, 0, ["u", ["p-gem", 10]]]])")},
                {"show_rate_desc", 1},
                {"draw_times", Json{{"30", 1}, {"10", 2}, {"20", 3}}}};
}

// With deals A and B and the interval of 10, a run goes: A from 0 to 99, gap from 100 to 109, B
// from 110 to 159, pause from 160 to 169. One cycle thus takes 170 seconds. The start_time of 5000
// lies far from the starts the tests pass in, so a result shows which of the two it was counted
// from.
Json SetRow(std::vector<std::string> sets) {
    return Json{{"id", "set"},           {"name", "n"},  {"interval", 10},     {"is_cycle", 1},
                {"start_altogether", 0}, {"sets", sets}, {"start_time", 5000}, {"ab_group", "g1"}};
}

// Deals A (100 s) and B (50 s) in the "GemDeal" table.
class GemDealSets : public ::testing::Test {
protected:
    // The table must be in the fetchers before Load runs. The two durations differ, so mixing up
    // the deals changes the results.
    void SetUp() override {
        Json deals = Json::object();
        deals["A"] = DealRow("A", 100);
        deals["B"] = DealRow("B", 50);
        fetchers.SetJson("GemDeal", deals.dump());
        loader = std::make_unique<testsupport::GameDataLoader>(fetchers);
        loader->Load(testsupport::GameDataMode::Json);
    }

    // Declared before the loader that is built from it, so it is destroyed after the loader.
    testsupport::TableFetchers fetchers;
    std::unique_ptr<testsupport::GameDataLoader> loader;
};

}  // namespace

TEST(GdsGemDeal, JsonRowAgreesWithItsBinaryRecord) {
    const GdsGemDeal deal(DealRow("A", 100));
    EXPECT_EQ(deal.Duration, 100);
    EXPECT_EQ(deal.Stock, 3);
    EXPECT_TRUE(deal.ShowRateDesc);
    ASSERT_EQ(deal.Price->Items.size(), 1u);
    ASSERT_EQ(deal.YieldItemTemplate->Items.size(), 1u);
    const auto decoded = ThroughBinary(deal);
    EXPECT_EQ(decoded->GetAtLeastNumber(), 10);
    EXPECT_EQ(decoded->Title, "ui_title");

    Json two = DealRow("A", 100);
    // The flag is true for 1 but false for 2, so it is not a plain test for nonzero.
    two["show_rate_desc"] = 2;
    EXPECT_FALSE(GdsGemDeal(two).ShowRateDesc);
    two.erase("draw_times");
    // The braces matter: GdsGemDeal(two) as a statement would declare a new variable named two.
    // The key must be present, though its value may be null, as the next test shows.
    EXPECT_THROW(GdsGemDeal{two}, KeyNotFoundException);
}

// Keys compare as numbers: 7 beats 12, where text order would put "12" first. An empty object
// leaves the largest int32 as the minimum, which keeps it apart from the 0 of a null table.
TEST(GdsGemDeal, AtLeastNumberIsTheSmallestDrawCount) {
    struct Case {
        const char* drawTimes;
        int32_t expected;
    } cases[] = {
        {R"({"30": 1, "10": 1, "20": 1})", 10},
        {R"("{\"7\": 1, \"12\": 1}")", 7},  // a text holding the object
        {"null", 0},                        // no table
        {"{}", std::numeric_limits<int32_t>::max()},
    };
    for (const auto& c : cases) {
        Json row = DealRow("A", 1);
        row["draw_times"] = Json::parse(c.drawTimes);
        EXPECT_EQ(GdsGemDeal(row).GetAtLeastNumber(), c.expected) << c.drawTimes;
    }
    Json row = DealRow("A", 1);
    row["draw_times"] = Json{{"ten", 1}};
    // The check spans both construction and query, so it does not settle which of the two throws.
    EXPECT_THROW(GdsGemDeal(row).GetAtLeastNumber(), FormatException);
}

TEST_F(GemDealSets, CurrentDealAcrossOneRun) {
    const GdsGemDealSet set(SetRow({"A", "B"}));
    // The gap between the deals counts and the pause after the last one does not: 100 + 10 + 50 =
    // 160.
    EXPECT_EQ(set.GetGemDealSetDuration(), 160);
    const int64_t s = 1'000'000;
    // A gap between deals keeps the index of the deal before it but has no id and no seconds left.
    // The pause after the last deal gives -1 and any time outside the run -2. Seconds left count
    // down within the deal: 100 - 99 = 1 at offset 99, and the full 50 at 110, where B begins.
    struct Case {
        int64_t offset;
        const char* deal;
        int32_t index;
        int32_t left;
    } cases[] = {
        {0, "A", 0, 100},  {99, "A", 0, 1},  {100, "", 0, 0},  // the gap after A
        {110, "B", 1, 50}, {160, "", -1, 0},                   // the gap after the last deal
        {170, "", -2, 0},  {-1, "", -2, 0},                    // after the run, before it
    };
    for (const auto& c : cases) {
        // The run's start is the second argument; the row's own start_time plays no part here.
        const auto info = set.GetCurrentInfo(s + c.offset, s);
        EXPECT_EQ(info.DealId, c.deal) << c.offset;
        EXPECT_EQ(info.Index, c.index) << c.offset;
        EXPECT_EQ(info.SecondsLeft, c.left) << c.offset;
    }
}

TEST_F(GemDealSets, StartOfTheRunInForce) {
    const int64_t r = 2'000'000;
    const GdsGemDealSet cycling(SetRow({"A", "B"}));
    EXPECT_EQ(cycling.GetStartTime(r + 169, r), r);
    EXPECT_EQ(cycling.GetStartTime(r + 170, r), r + 170);  // the next run starts as the set interval ends
    // The cycle is 160 + 10 = 170 seconds. 345 holds two whole cycles, so the run in force began
    // at 2 * 170 = 340.
    EXPECT_EQ(cycling.GetStartTime(r + 345, r), r + 340);
    // Before the first run the given start comes back, not a start one cycle earlier.
    EXPECT_EQ(cycling.GetStartTime(r - 50, r), r);

    Json together = SetRow({"A", "B"});
    together["start_altogether"] = 1;
    // With start_altogether set, cycles count from the row's start_time and the start passed in is
    // ignored.
    EXPECT_EQ(GdsGemDealSet(together).GetStartTime(5000 + 345, r), 5000 + 340);
    Json once = SetRow({"A", "B"});
    once["is_cycle"] = 0;
    EXPECT_EQ(GdsGemDealSet(once).GetStartTime(r + 345, r), r);

    // A run of no length never advances.
    Json degenerate = SetRow({});
    // No deals and no interval make a cycle of 0 seconds, which can't be used as a divisor, so the
    // given start has to come back.
    degenerate["interval"] = 0;
    EXPECT_EQ(GdsGemDealSet(degenerate).GetStartTime(r + 1000, r), r);
}

TEST_F(GemDealSets, EmptyAndBrokenSets) {
    const GdsGemDealSet empty(SetRow({}));
    // The total fits a sum of each deal plus one interval, less one interval at the end: 110 + 60
    // - 10 = 160 for A and B, and 0 - 10 = -10 for no deals.
    EXPECT_EQ(empty.GetGemDealSetDuration(), -10);
    const auto info = empty.GetCurrentInfo(100, 100);
    EXPECT_EQ(info.DealId, "");
    EXPECT_EQ(info.Index, -2);

    // An unknown id does not fail the constructor, only a query that needs that deal. At 10
    // seconds A answers before Z is reached; at 200 A and its gap are over, so Z's duration is
    // needed and the lookup throws.
    const GdsGemDealSet missing(SetRow({"A", "Z"}));
    EXPECT_THROW(missing.GetGemDealSetDuration(), KeyNotFoundException);
    EXPECT_EQ(missing.GetCurrentInfo(10, 0).DealId, "A") << "a deal before the missing one still answers";
    EXPECT_THROW(missing.GetCurrentInfo(200, 0), KeyNotFoundException);

    Json noSets = SetRow({});
    noSets.erase("sets");
    EXPECT_THROW(GdsGemDealSet{noSets}, KeyNotFoundException);
}

// The row's single interval fills both fields, while the binary record stores them apart. Setting
// one to 99 before encoding shows that neither is decoded from the other's element. No table is
// loaded, as the constructor doesn't look up the deal ids.
TEST(GdsGemDealSet, OneIntervalInJsonTwoInBinary) {
    const GdsGemDealSet set(SetRow({"A", "B"}));
    EXPECT_EQ(set._gemDealInterval, 10);
    EXPECT_EQ(set._setInterval, 10);
    EXPECT_TRUE(set.IsCycle);
    EXPECT_EQ(set.AbGroupKey, "g1");
    EXPECT_EQ(set._startTime, 5000);

    GdsGemDealSet stored = set;
    stored._setInterval = 99;
    const auto decoded = ThroughBinary(stored);
    EXPECT_EQ(decoded->_gemDealInterval, 10);
    EXPECT_EQ(decoded->_setInterval, 99);
    EXPECT_EQ(decoded->_sets, (std::vector<std::string>{"A", "B"}));
}

TEST(GdsAccrueReward, JsonRowAndBinaryRecordWithoutElementThree) {
    const Json row = Json::parse(R"({"id": "acc", "name": "n", "gem_point_count": [100, 300], "sku": ["p1", "p2"],
        "event_time": {"view_time_start": 10, "view_time_end": 90, "fight_time_start": 20, "fight_time_end": 80},
        "event_draw": "draw_7"})");
    const GdsAccrueReward reward(row);
    EXPECT_EQ(reward.GemPointCountList, (std::vector<int32_t>{100, 300}));
    EXPECT_EQ(reward.SkuList, (std::vector<std::string>{"p1", "p2"}));
    EXPECT_EQ(reward.TimeSchedule->ViewEndTime, 90);
    EXPECT_EQ(reward.EventDrawId, "draw_7");
    const auto decoded = ThroughBinary(reward);
    EXPECT_EQ(decoded->TimeSchedule->FightStartTime, 20);

    // An empty event_time is enough: the key is required, the times inside it are not. Lists
    // missing from the row stay unset instead of becoming empty lists.
    Json bare = Json::parse(R"({"id": "a", "name": "n", "event_time": {}})");
    const GdsAccrueReward empty(bare);
    EXPECT_FALSE(empty.GemPointCountList.has_value());
    EXPECT_FALSE(empty.SkuList.has_value());
    EXPECT_FALSE(empty.EventDrawId.has_value());
    bare.erase("event_time");
    EXPECT_THROW(GdsAccrueReward{bare}, KeyNotFoundException);
}

// A key missing from a row gives -1 for the interval and the box count, but an element past the
// end of a short binary record leaves them at 0. Code reading these fields can meet both values.
TEST(GdsAdViewSetting, JsonDefaultsDifferFromAShortBinaryRecord) {
    const GdsAdViewSetting json(Json::parse(R"({"id": "ad", "name": "n", "ad_type": 2, "times": 5})"));
    EXPECT_EQ(json.AdType, AdViewTypeEnum::Watch_Tower);
    EXPECT_EQ(json.AdWatchTimesPurDay, 5);
    EXPECT_EQ(json.IntervalBetweenAds, -1);
    EXPECT_EQ(json.BoxRewardRequiredCount, -1);
    EXPECT_EQ(json.DisplayRewards, nullptr);
    EXPECT_EQ(json.ABGroup, "");

    const GdsAdViewSetting full(Json::parse(R"({"id": "ad", "name": "n", "ab_group": "b", "intervals": 60,
        "box_times": 4, "display_reward": [[0, 0, ["u", ["p-gem", 5]]]], "cycle_type": 1, "is_shuffling": true,
        "apply_box": true, "world_energy_trigger": 30, "resource_multiple": 2, "ad_reward": "box1"})"));
    EXPECT_EQ(full.ABGroup, "b");
    EXPECT_EQ(full.IntervalBetweenAds, 60);
    EXPECT_EQ(full.CycleType, CycleType::Week);
    ASSERT_NE(full.DisplayRewards, nullptr);
    const auto decoded = ThroughBinary(full);
    EXPECT_EQ(decoded->BoxRewardRequiredCount, 4);
    EXPECT_EQ(decoded->LootBoxId, "box1");

    // Elements 0 to 6 only; element 3 holds a value that no member takes.
    TableWriter writer;
    // The header count must equal the number of values written. Fields go by position, so the
    // unused element 3 still takes its place; without it the type, times and box id that follow
    // would each move down by one.
    writer.ArrayHeader(7).Str("ad").Str("n").Nil().Str("skipped").Int(1).Int(3).Str("box");
    const auto shortRecord = MessagePackSerializer::Deserialize<std::shared_ptr<GdsAdViewSetting>>(writer.Take());
    ASSERT_NE(shortRecord, nullptr);
    EXPECT_EQ(shortRecord->AdType, AdViewTypeEnum::World_Energy);
    EXPECT_EQ(shortRecord->AdWatchTimesPurDay, 3);
    EXPECT_EQ(shortRecord->LootBoxId, "box");
    EXPECT_EQ(shortRecord->IntervalBetweenAds, 0);
    EXPECT_EQ(shortRecord->BoxRewardRequiredCount, 0);
}

// The float's exact value is rounded, not the decimal typed in the source: 1.005f is about
// 1.004999995 and 2.675f about 2.67499995, so both round down, while 0.125f is exact.
TEST(GdsSku, PriceTextRoundsTheFloatsExactValue) {
    struct Case {
        float price;
        const char* text;
    } cases[] = {
        {4.99f, "$4.99"},  {10.0f, "$10.00"}, {0.125f, "$0.13"},  // an exact half rounds away from zero
        {1.005f, "$1.00"},                                        // the float lies just below the half
        {2.675f, "$2.67"},
    };
    for (const auto& c : cases) {
        GdsSku sku;
        sku.Currency = "$";
        sku.Price = c.price;
        EXPECT_EQ(sku.GetPriceWithCurrency(), c.text) << c.price;
    }
}

// The deal's draw counts and the accrued reward's schedule are objects; another kind fails naming the key.
TEST(ShopRowKindsTest, AnObjectKeyOfAnotherKindFailsNamingTheKey) {
    Json deal = DealRow("A", 1);
    deal["draw_times"] = Json::array({10, 20});
    Json listed = DealRow("A", 1);
    listed["draw_times"] = "[10]";  // a text is parsed first
    Json reward = Json::parse(R"({"id": "a", "name": "n", "event_time": [1]})");
    // Each constructor runs inside its lambda, so the error is thrown when the case is run and not
    // while the list is built.
    kind_error_cases::ExpectEach({
        {"draw counts", [&] { GdsGemDeal{deal}; }, "Expected a JSON object in draw_times."},
        {"draw counts as text", [&] { GdsGemDeal{listed}; }, "Expected a JSON object in draw_times."},
        {"schedule", [&] { GdsAccrueReward{reward}; }, "Expected a JSON object in event_time."},
    });
}
