/*
 * Builds event records from small JSON rows and checks what their constructors make of present,
 * missing, empty and malformed keys. Where a test looks for failures, it starts from a row that
 * parses and breaks one thing at a time, so a throw can be tied to that one change. One test
 * writes a MessagePack record by hand, shorter than a full one, to check where reading stops.
 * Another runs times against lists of windows and checks both the answer and the index written
 * through the reference. The tests share only the two helpers below and no state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gamedata/readers/MessagePackSerializer.h"
#include "gamedata/readers/TableWriter.h"
#include "gamedata/records/events/GdsArmsRace.h"
#include "gamedata/records/events/GdsHopscotch.h"
#include "gamedata/records/events/GdsJackPot.h"
#include "gamedata/records/events/GdsLuckyBag.h"
#include "gamedata/records/events/GdsOnlineTreasure.h"
#include "gamedata/records/events/GdsQuestionTower.h"
#include "gamedata/records/events/GdsWanted.h"

using Json = nlohmann::ordered_json;

namespace {

// The entries differ so that the tests can tell them apart: three dice prices, a first tile
// without plot_yield and a second with one, and a star_yield whose second list is empty. The
// assertions address them by position, so reordering the row breaks them.
Json HopscotchRow() {
    return Json::parse(R"({"id": "h1", "name": "board", "unlock_cost": [["b", ["p-level", 5, -1]]],
        "time_schedule": {"view_time_start": 1, "fight_time_start": 2, "fight_time_end": 8, "view_time_end": 9},
        "normal_dice": "i-dice", "lucky_dice": "i-lucky", "star_yield_refresh": 1, "popup_prefab": "pop",
        "normal_dice_cost": [[["c", ["p-gem", 10]]], [["c", ["p-gem", 20]]], [["c", ["p-gem", 30]]]],
        "plot_yield": [{"plot_yield_list": [{"plot_type": 2, "plot_value": 3, "icon": "star"},
                                            {"plot_yield": [[0, 0, ["u", ["i-coin", 5]]]]}]}],
        "star_yield": [[{"star_count": 10, "star_reward": [[0, 0, ["u", ["i-coin", 1]]]]}], []],
        "dice_purchase_limit": 4})");
}

// Each required key removed in turn fails the row.
template <class T>
void ExpectEachKeyRequired(const Json& row, std::initializer_list<const char*> keys) {
    // The row must parse as given and hold every listed key. Erasing a key that is not there
    // changes nothing, so a misspelt name leaves a valid row and fails the expectation instead of
    // passing unnoticed.
    for (const char* key : keys) {
        // A fresh copy per key keeps removals from piling up; otherwise a later key could seem
        // required only because an earlier one was already gone.
        Json broken = row;
        broken.erase(key);
        EXPECT_ANY_THROW(T{broken}) << key;
    }
}

}  // namespace

TEST(CasualEvents, HopscotchJsonRowAndDicePrices) {
    GdsHopscotch board(HopscotchRow());
    EXPECT_EQ(board.HopscotchId, "h1");
    EXPECT_TRUE(board.StarYieldRefresh);
    EXPECT_EQ(board.TimeSchedule.FightTimeEnd, 8);
    ASSERT_EQ(board.PlotYield.size(), 1u);
    const auto& tile = board.PlotYield[0]->PlotYieldClasses;
    ASSERT_EQ(tile.size(), 2u);
    EXPECT_EQ(tile[0]->PlotType, PlotType::StarPlot);
    EXPECT_TRUE(tile[0]->PlotYield->Items.empty()) << "a missing plot_yield is an empty reward";
    EXPECT_EQ(tile[1]->PlotYield->Items.size(), 1u);
    ASSERT_EQ(board.StarYield.size(), 2u);
    EXPECT_EQ(board.StarYield[0][0]->StarCount, 10);
    // The empty second list keeps its place, so outer positions in StarYield still match those in
    // the row.
    EXPECT_TRUE(board.StarYield[1].empty());
    ExpectEachKeyRequired<GdsHopscotch>(HopscotchRow(),
                                        {"time_schedule", "normal_dice_cost", "plot_yield", "star_yield"});

    // The n-th purchase (from 0) costs entry min(n, count - 1).
    for (auto [purchase, gems] : {std::pair{0, 10}, {2, 30}, {10, 30}}) {
        // With prices 10, 20 and 30, purchase 0 reads entry 0 and purchase 2 reads entry 2.
        // Purchase 10 is held at min(10, 2) = 2, so it still costs 30.
        const Cost* cost = board.GetNormalDiceCost(purchase);
        ASSERT_NE(cost, nullptr);
        EXPECT_EQ(cost->Items[0]->RequireValue, gems) << purchase;
    }
    // With no entries, count - 1 would be -1, so the lookup has to answer null before it picks an
    // index. Callers must be ready for that null.
    board.NormalDiceCost.clear();
    EXPECT_EQ(board.GetNormalDiceCost(0), nullptr);
}

TEST(CasualEvents, ShortHopscotchRecordStillReadsItsTrailingArrays) {
    GdsHopscotch board(HopscotchRow());
    TableWriter w;
    // The header announces five elements and exactly five follow. The plot and star arrays come
    // after the keyed array, outside its count, so the reader must look for them however short the
    // array was.
    w.ArrayHeader(5).Str("h1").Str("board").Str("").Str("h1").Write(board.UnlockCost);
    w.Write(board.PlotYield).Write(board.StarYield).Int(42);
    auto bytes = w.Take();
    MessagePackReader reader(bytes);
    auto decoded = MessagePackSerializer::Deserialize<std::shared_ptr<GdsHopscotch>>(reader);
    ASSERT_TRUE(decoded);
    // The source board has 9 and 2 here, but the five elements end before the schedule, so the
    // decoded fields are zero.
    EXPECT_EQ(decoded->TimeSchedule.ViewTimeEnd, 0);
    EXPECT_EQ(decoded->TimeSchedule.FightTimeStart, 0);
    EXPECT_TRUE(decoded->NormalDice.empty() && decoded->NormalDiceCost.empty());
    ASSERT_EQ(decoded->PlotYield.size(), 1u);
    EXPECT_EQ(decoded->PlotYield[0]->PlotYieldClasses[0]->PlotValue, 3);
    EXPECT_EQ(decoded->StarYield.size(), 2u);
    // Reading 42 next proves that both trailing arrays were consumed in full and nothing beyond
    // them.
    EXPECT_EQ(reader.ReadInt32(), 42);

    auto nilBytes = TableWriter().Nil().Int(7).Take();
    MessagePackReader nilReader(nilBytes);
    EXPECT_EQ(MessagePackSerializer::Deserialize<std::shared_ptr<GdsHopscotch>>(nilReader), nullptr);
    EXPECT_EQ(nilReader.ReadInt32(), 7) << "a nil record reads no trailing arrays";
}

TEST(CasualEvents, JackPotPrizesAreReadAsWeightedRewardEntries) {
    Json row = Json::parse(R"({"id": "jp", "name": "pool", "min_level": 1, "max_level": 9, "key_item_index": [0],
        "jackpot_item": [[["u", ["i-coin", 5]]], [["u", ["p-gem", 30]], "ignored"]]})");
    // Each prize is a list whose first element is the [tag, value] pair. Elements after it are not
    // read, which the string in the second prize shows.
    GdsJackPot pool(row);
    EXPECT_EQ(pool.JackPotId, "jp");
    EXPECT_EQ(pool.KeyItemIndex, std::vector<int32_t>{0});
    ASSERT_EQ(pool.JackpotItem.size(), 2u);
    // The item comes back without its i- prefix: i-coin with 5 gives the pair coin and 5.
    EXPECT_EQ(pool.JackpotItem[0]->GetYieldItems(), (std::vector<std::pair<std::string, int32_t>>{{"coin", 5}}));
    ASSERT_EQ(pool.JackpotItem[1]->Items.size(), 1u) << "one item per prize";
    EXPECT_EQ(pool.JackpotItem[1]->Items[0]->Value, 30);
    ExpectEachKeyRequired<GdsJackPot>(row, {"key_item_index", "jackpot_item"});

    // An entry already written as [id, order, tag] is shifted two places like any other, so its tag is lost.
    for (const char* prizes : {R"([[0, 0, ["u", ["i-coin", 5]]]])", R"([[["zz", ["i-coin", 5]]]])", R"([7])"}) {
        // In turn, a prize whose first element is the number 0 where a tagged pair belongs, a pair
        // with the unknown tag zz, and a bare number in place of a prize.
        row["jackpot_item"] = Json::parse(prizes);
        EXPECT_ANY_THROW(GdsJackPot{row}) << prizes;
    }
}

TEST(CasualEvents, WantedFinishAndSkipCosts) {
    Json row = Json::parse(R"({"id": "w1", "name": "n", "bg": "bg", "cooldown_duration": 600, "icon": "ic",
        "skip_cost": [["c", ["p-gem", 40]]]})");
    // The finish cost nests as [["b", [[tag, arguments], count]]]. In the first case tag el with
    // argument 3 gives Red, and 25 is the monster count. Unknown tag zz keeps its text and count
    // but falls back to Pve, and its argument 2 is not taken as an element. An empty list gives
    // count 0, an empty tag and Pve.
    struct Case {
        const char* finish;
        int32_t count;
        ElementEnum element;
        const char* tag;
        WantedType type;
    };
    for (const Case& c : {Case{R"([["b", [["el", [3]], 25]]])", 25, ElementEnum::Red, "el", WantedType::Element},
                          Case{R"([["b", [["e"], 10]]])", 10, ElementEnum::None, "e", WantedType::Pve},
                          Case{R"([["b", [["p"], 3]]])", 3, ElementEnum::None, "p", WantedType::Pvp},
                          Case{R"([["b", [["t"], 1]]])", 1, ElementEnum::None, "t", WantedType::Titan},
                          Case{R"([["b", [["zz", [2]], 4]]])", 4, ElementEnum::None, "zz", WantedType::Pve},
                          Case{"[]", 0, ElementEnum::None, "", WantedType::Pve}}) {
        row["finish_cost"] = Json::parse(c.finish);
        GdsWanted order(row);
        EXPECT_EQ(order.FinishCost->MonsterCount, c.count) << c.finish;
        EXPECT_EQ(order.FinishCost->ElementEnum, c.element) << c.finish;
        EXPECT_EQ(order.FinishCost->TypeAttr, c.tag) << c.finish;
        EXPECT_EQ(order.WantedType, c.type) << c.finish;
        EXPECT_EQ(order.SkipCost->GemsConsumed, 40) << c.finish;
    }
    // After the loop finish_cost still holds the empty list of the last case, which parses, so the
    // checks below depend on skip_cost and on the removed key alone.
    row["skip_cost"] = Json::array();
    EXPECT_EQ(GdsWanted(row).SkipCost->GemsConsumed, 0) << "an empty skip cost is a free skip";
    ExpectEachKeyRequired<GdsWanted>(row, {"finish_cost", "skip_cost"});
    // In turn, a b entry without its argument, an el tag without its element list, text in place
    // of the count, and an object in place of the outer list.
    for (const char* malformed : {R"([["b"]])", R"([["b", [["el"], 2]]])", R"([["b", [["e"], "ten"]]])", "{}"}) {
        row["finish_cost"] = Json::parse(malformed);
        EXPECT_ANY_THROW(GdsWanted{row}) << malformed;
    }
}

TEST(CasualEvents, ArmsRaceAndChallengeWindowsExcludeTheirEnds) {
    Json row = Json::parse(R"({"id": "ar", "name": "race", "display_name": "dn", "popup_cd": 60,
        "point_yield": [{"star_count": 100, "star_reward": []}],
        "time_schedule": [{"view_time_start": 100, "view_time_end": 500, "fight_time_start": 200, "fight_time_end": 400},
                          {"view_time_start": 600, "view_time_end": 900, "fight_time_start": 700, "fight_time_end": 800}],
        "rank_rewards_display": [{"ranking_begin": 1, "ranking_end": 3, "rewards": []}]})");
    GdsArmsRace race(row);
    EXPECT_EQ(race.ArmsRaceId, "ar");
    EXPECT_TRUE(race.UnlockCost->Items.empty()) << "a missing unlock cost is no condition";
    // The point_yield key of the row fills the StarYield member.
    EXPECT_EQ(race.StarYield[0]->StarCount, 100);
    EXPECT_EQ(race.RankRewardsDisplay[0]->RankingEnd, 3);
    ExpectEachKeyRequired<GdsArmsRace>(row, {"point_yield", "time_schedule", "rank_rewards_display"});

    // The same list is asked two ways below: the static GdsArmsRace call tests the view part of
    // each window, and the member call on the schedules tests the fight part. Time 200 shows the
    // difference, being inside the view part 100 to 500 but on the excluded start of the fight
    // part 200 to 400.
    const auto& periods = *race.TimeSchedules;
    struct Case {
        int64_t time;
        bool inView;
        int32_t viewIndex;
        bool inFight;
        int32_t fightIndex;
    };
    for (const Case& c : {Case{100, false, 0, false, 0}, Case{150, true, 0, false, 0}, Case{200, true, 0, false, 0},
                          Case{300, true, 0, true, 0}, Case{400, true, 0, false, 0}, Case{500, false, 0, false, 0},
                          Case{750, true, 1, true, 1}, Case{900, false, 0, false, 0}}) {
        // Starting at -1 proves that the call writes the index even on a miss. A miss gives 0, the
        // same as a hit in the first window, so the index means something only when the call
        // returns true.
        int32_t index = -1;
        EXPECT_EQ(GdsArmsRace::InTimeLimits(c.time, index, periods.ScheduleTimeList), c.inView) << c.time;
        EXPECT_EQ(index, c.viewIndex) << c.time;
        index = -1;
        EXPECT_EQ(periods.InTimeLimits(c.time, index), c.inFight) << c.time;
        EXPECT_EQ(index, c.fightIndex) << c.time;
    }
    // An empty list is a plain miss: false, with the index still set to 0.
    int32_t index = -1;
    EXPECT_FALSE(GdsArmsRace::InTimeLimits(300, index, {}));
    EXPECT_EQ(index, 0);
}

TEST(CasualEvents, LuckyBagOnlineTreasureAndQuestionTowerRows) {
    Json bagRow = Json::parse(R"({"id": "bag", "name": "n", "resign_cost": [["c", ["p-gem", 5]]],
        "time_schedule": {"view_time_start": 1, "fight_time_start": 2, "fight_time_end": 3, "view_time_end": 99}, "refresh_duration": 8640000000, "resign_times": 2,
        "progress_reward": [{"star_count": 3}], "type_bag": [1, 2, 2]})");
    GdsLuckyBag bag(bagRow);
    EXPECT_EQ(bag.ChallengeTimeSchedule.ViewTimeEnd, 99);
    // 8640000000 is beyond the 32-bit range, so the duration must stay 64-bit on its way from the
    // row.
    EXPECT_EQ(bag.RefreshDuration, 8640000000);
    EXPECT_EQ(bag.ResignCost->Items.size(), 1u);
    EXPECT_TRUE(bag.UnlockCost->Items.empty() && bag.DirectRefreshCost->Items.empty());
    EXPECT_TRUE(bag.ProgressReward[0]->StarReward->Items.empty());
    // The repeated 2 is kept; the list is neither sorted nor made unique.
    EXPECT_EQ(bag.TypeBagList, (std::vector<int32_t>{1, 2, 2}));
    ExpectEachKeyRequired<GdsLuckyBag>(bagRow, {"time_schedule", "progress_reward", "type_bag"});

    Json chestRow = Json::parse(R"({"id": "ot", "name": "n", "online_list": [60, 300], "accumulated": true,
        "reward_list": [[[0, 0, ["u", ["i-coin", 1]]]], []]})");
    GdsOnlineTreasure chest(chestRow);
    EXPECT_EQ(chest.OnlineTreasureId, "ot");
    EXPECT_EQ(chest.OnlineList, (std::vector<int32_t>{60, 300}));
    ASSERT_EQ(chest.RewardList.size(), 2u);
    EXPECT_EQ(chest.RewardList[0]->Items.size(), 1u);
    EXPECT_TRUE(chest.IsAccumulated);
    ExpectEachKeyRequired<GdsOnlineTreasure>(chestRow, {"reward_list", "online_list"});
    // The number 1 is refused here, unlike the integer flags of other records, so the two flag
    // styles cannot be swapped in the data.
    chestRow["accumulated"] = 1;
    EXPECT_ANY_THROW(GdsOnlineTreasure{chestRow}) << "accumulated is a JSON boolean";

    GdsQuestionTower tower(Json::parse(R"({"id": "0", "name": "quiz", "unlock_cost": [["b", ["p-level", 3, -1]]]})"));
    EXPECT_TRUE(tower.Id.empty() && tower.Name.empty()) << "the row is known by its table key only";
    EXPECT_EQ(tower.UnLockCost->Items.size(), 1u);
    // Even an empty object is a valid row, as this record requires no key.
    EXPECT_TRUE(GdsQuestionTower(Json::object()).UnLockCost->Items.empty());
}
