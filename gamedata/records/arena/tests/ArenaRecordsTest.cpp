/*
 * Checks that arena records load from JSON rows and from MessagePack tables, and that their
 * lookups hold at the edges. JSON tests start from a complete row and alter or erase one key at a
 * time. Binary tests either send a record through TableWriter and back or write the array by hand,
 * which pins the position of each value used. One test goes through the store instead, where the
 * lifetime of the loader decides how long the kept record lives.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "gamedata/readers/MessagePackSerializer.h"
#include "gamedata/readers/TableWriter.h"
#include "gamedata/records/arena/GdsArenaRank.h"
#include "gamedata/records/arena/GdsArenaSetting.h"
#include "gamedata/records/arena/GdsArenaUnion.h"
#include "gamedata/records/arena/GdsDefenderFormationSetting.h"
#include "gamedata/records/arena/GdsLeaderBoard.h"
#include "gamedata/rules/CostItem.h"
#include "gamedata/store/GdsManager.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/TableFetchers.h"

using Json = nlohmann::ordered_json;

namespace {

// The bytes must hold one whole record, with values at the positions given by the field numbers in
// T's RecordLayout.
template <class T>
std::shared_ptr<T> Decode(const std::vector<uint8_t>& bytes) {
    return MessagePackSerializer::Deserialize<std::shared_ptr<T>>(bytes);
}

// A cost whose one item requires the given player level.
Json LevelCost(int level) { return Json::parse(R"([["b", ["p-level", )" + std::to_string(level) + ", -1]]]"); }

// Returned by value, so a test can alter its row without touching the others. The row has no
// refresh cost, which JsonRow relies on, and lists its groups as vip, default, new, an order the
// binary test checks.
Json ArenaSettingRow() {
    Json row = Json::parse(R"({"id": "1", "name": "arena", "battle_life": 180, "countdown": 30,
        "stages": [{"min": 0, "max": 99, "stage": "a1"}, {"min": 100, "max": 999, "stage": "a2"}],
        "season_reward": [{"min": 1, "max": 1, "rewards": []}, {"min": 2, "max": 10, "rewards": []}],
        "daily_reward": [], "battle_record_count": 20, "revenge_times": 3,
        "daily_mail_title": "daily", "season_mail_content": "season"})");
    row["battle_cost"] = Json::parse(R"([["c", ["p-arena_energy", 1]]])");
    row["player_group_config"] = Json{{"vip", LevelCost(5)}, {"default", LevelCost(20)}, {"new", LevelCost(1)}};
    return row;
}

// Turns a null cost into -1, a level no group here requires, so a lost cost shows as a failed
// comparison instead of a null dereference.
int64_t FirstRequiredValue(const std::shared_ptr<Cost>& cost) { return cost ? cost->MinPlayerLevel : -1; }

}  // namespace

TEST(GdsArenaSetting, JsonRow) {
    GdsArenaSetting setting(ArenaSettingRow());
    EXPECT_EQ(setting.BattleLife, 180);
    EXPECT_EQ(setting.CountDown, 30);
    // ASSERT ends the test on a wrong size, because the lines below index into the list.
    ASSERT_EQ(setting.Stages.size(), 2u);
    EXPECT_EQ(setting.Stages[1]->Stage, "a2");
    // 100 is the minimum of this stage, and the 10 tested below is the maximum of its reward
    // range, so both ends count as inside.
    EXPECT_TRUE(setting.Stages[1]->InRange(100));
    ASSERT_EQ(setting.SeasonReward.size(), 2u);
    EXPECT_TRUE(setting.SeasonReward[1]->InRange(10));
    EXPECT_TRUE(setting.DailyReward.empty());
    EXPECT_EQ(setting.BattleRecordCount, 20);
    EXPECT_EQ(setting.RevengeTimes, 3);
    EXPECT_EQ(setting.DailyMailTitle, "daily");
    EXPECT_EQ(setting.SeasonMailContent, "season");
    ASSERT_TRUE(setting.BattleCost);
    EXPECT_EQ(setting.BattleCost->Items.size(), 1u);
    ASSERT_TRUE(setting.RefreshCost);  // a missing cost is an empty one
    EXPECT_TRUE(setting.RefreshCost->Items.empty());
    EXPECT_EQ(setting.PlayerGroupConfig.size(), 3u);

    // An explicit null is accepted and means no groups, whereas each of the three lists below must
    // be present.
    Json nullGroups = ArenaSettingRow();
    nullGroups["player_group_config"] = nullptr;
    EXPECT_TRUE(GdsArenaSetting(nullGroups).PlayerGroupConfig.empty());

    // Each key is erased from a fresh copy of a row that loads when complete, so the throw can be
    // put down to that one key.
    for (const char* key : {"stages", "season_reward", "daily_reward"}) {
        Json row = ArenaSettingRow();
        row.erase(key);
        EXPECT_ANY_THROW(GdsArenaSetting{row}) << key;
    }
}

TEST(GdsArenaSetting, UnlockCostFollowsThePlayersGroupOrder) {
    GdsArenaSetting setting(ArenaSettingRow());
    struct Case {
        std::vector<std::string> groups;
        int64_t level;  // -1: no cost
    };
    // The player's order decides, not the row's: the row lists vip before new, yet a player in new
    // and then vip gets the cost of new, level 1.
    for (const auto& c : std::vector<Case>{{{"new", "vip"}, 1},  // the player's first configured group wins
                                           {{"vip", "new"}, 5},
                                           {{"other", "vip"}, 5},
                                           {{"other"}, 20},  // no configured group: "default"
                                           {{}, 20}}) {
        OrderedMap<std::string, std::string> groups;
        // Group names are the keys of the map, and the first two cases depend on it keeping them
        // in the order they are added.
        for (const auto& group : c.groups) groups.emplace(group, "ignored");
        EXPECT_EQ(FirstRequiredValue(setting.GetUnlockCost(groups)), c.level) << c.groups.size();
    }
    // With neither a matching group nor a "default" entry the result is a null cost, not an empty
    // one.
    Json noDefault = ArenaSettingRow();
    noDefault["player_group_config"].erase("default");
    OrderedMap<std::string, std::string> other;
    other.emplace("other", "");
    EXPECT_EQ(GdsArenaSetting(noDefault).GetUnlockCost(other), nullptr);
}

TEST(GdsArenaSetting, BinaryRecordKeepsTheKeyOrder) {
    GdsArenaSetting source(ArenaSettingRow());
    // The JSON row gives no ABGroup, so it is set here to show that the field survives writing and
    // reading.
    source.ABGroup = "G";
    auto decoded = Decode<GdsArenaSetting>(TableWriter().Write(source).Take());
    EXPECT_EQ(decoded->ABGroup, "G");
    EXPECT_EQ(decoded->BattleLife, 180);
    EXPECT_EQ(decoded->Stages[0]->Stage, "a1");
    EXPECT_EQ(decoded->SeasonMailContent, "season");
    EXPECT_EQ(decoded->RevengeTimes, 3);
    ASSERT_EQ(decoded->PlayerGroupConfig.size(), 3u);
    // A map sorted by key would begin with "default"; "vip" comes first only if the order of the
    // row is kept.
    EXPECT_EQ(decoded->PlayerGroupConfig.begin()->first, "vip");

    // Written by hand: keys 4 and 5 are the fight limits, 17 the record count, 21 the revenges.
    TableWriter w;
    // The header must match the number of values written: 6 on this line, 15 from the loop over
    // keys 6 to 20, and 1 after it make 22.
    w.ArrayHeader(22).Str("1").Str("n").Nil().Nil().Int(120).Int(15);
    for (int key = 6; key < 21; ++key) key == 17 ? w.Int(40) : w.Nil();  // nil is no integer
    w.Int(2);
    auto manual = Decode<GdsArenaSetting>(w.Take());
    EXPECT_EQ(manual->BattleLife, 120);
    EXPECT_EQ(manual->CountDown, 15);
    EXPECT_EQ(manual->BattleRecordCount, 40);
    EXPECT_EQ(manual->RevengeTimes, 2);
    // A nil list decodes as an empty one, while the JSON constructor throws when "stages" is
    // missing.
    EXPECT_TRUE(manual->Stages.empty());
}

TEST(GdsArenaSetting, StoreKeepsRecordOneUntilTheReset) {
    testsupport::TableFetchers fetchers;
    Json rows = Json::object();
    rows["1"] = ArenaSettingRow();
    fetchers.SetJson("ArenaSetting", rows.dump());
    {
        // The inner block ends the loader's life before the last check, which expects the kept
        // record to be gone by then.
        testsupport::GameDataLoader loader(fetchers);
        loader.Load(testsupport::GameDataMode::Json);
        const GdsArenaSetting* setting = GdsManager::GdsArenaSetting();
        ASSERT_NE(setting, nullptr);
        EXPECT_EQ(setting->BattleLife, 180);
        // Comparing pointers shows that the second call returns the kept object and does not build
        // another.
        EXPECT_EQ(GdsManager::GdsArenaSetting(), setting);
    }
    EXPECT_EQ(GdsManager::_gdsArenaSetting, nullptr);
}

TEST(GdsArenaRank, JsonAndBinary) {
    GdsArenaRank top(Json::parse(R"({"id": "r1", "name": "n", "display_name": "king", "rank_score_min": 3000,
        "rank_score_max": -1, "rank_icon": "icon", "rank_enum": 1})"));
    // The one key "rank_enum" fills both the plain number and the enum value.
    EXPECT_EQ(top.Rank, 1);
    EXPECT_EQ(top.RankEnum, GdsEnumArenaRanking::King);
    // The rank with maximum -1 is open at the top; the one below, with maximum 999, is not.
    EXPECT_TRUE(top.IsOpenTopRank());

    TableWriter w;
    // The first three positions belong to the base record, so the display name comes fourth.
    w.ArrayHeader(8).Str("r7").Str("n").Nil().Str("copper").Int(0).Int(999).Str("c.png").Int(7);
    auto rank = Decode<GdsArenaRank>(w.Take());
    EXPECT_EQ(rank->DisplayName, "copper");
    EXPECT_EQ(rank->RankScoreMax, 999);
    EXPECT_EQ(rank->RankIcon, "c.png");
    EXPECT_EQ(rank->Rank, 7);
    EXPECT_FALSE(rank->IsOpenTopRank());
}

namespace {
// Kingdom 2 is in both unions and kingdom 1 is a JSON number; the lookups and the text comparison
// below depend on both. The window's fight times can be 0 because InArenaUnion reads the view
// times alone.
Json UnionRow() {
    return Json::parse(R"({"id": "u", "name": "n",
        "last_season_schedule": {"view_time_start": 100, "fight_time_start": 200, "fight_time_end": 300,
                                 "view_time_end": 400},
        "union_list": [{"union_id": "east", "display_name": "e", "union_kingdoms": [1, "2"]},
                       {"union_id": "west", "display_name": "w", "union_kingdoms": ["3", "2"]}],
        "time_schedule": {"view_time_start": 1000, "view_time_end": 2000, "fight_time_start": 0,
                          "fight_time_end": 0}})");
}
}  // namespace

TEST(GdsArenaUnion, KingdomsAndWindow) {
    GdsArenaUnion arenaUnion(UnionRow());
    EXPECT_EQ(arenaUnion.LastSeasonSchedule.FightTimeEnd, 300);
    ASSERT_EQ(arenaUnion.ArenaUnionItems.size(), 2u);
    EXPECT_EQ(arenaUnion.ArenaUnionItems[0].UnionKingdoms, (std::vector<std::string>{"1", "2"}));  // numbers as text

    struct Case {
        const char* kingdom;
        bool found;
        int32_t index;
    };
    // Kingdom 2 gets 0 because the first union listing it wins. Kingdom 4 gets 0 as well, so the
    // bool alone tells a miss from a hit in the first union.
    for (const auto& c : std::vector<Case>{{"1", true, 0}, {"2", true, 0}, {"3", true, 1}, {"4", false, 0}}) {
        // No lookup yields -5, so a path that leaves the index unwritten fails the comparison.
        int32_t index = -5;
        EXPECT_EQ(arenaUnion.InKingdom(c.kingdom, index), c.found) << c.kingdom;
        EXPECT_EQ(index, c.index) << c.kingdom;
    }
    EXPECT_FALSE(arenaUnion.InArenaUnion(1000));  // both bounds excluded
    EXPECT_TRUE(arenaUnion.InArenaUnion(1001));
    EXPECT_TRUE(arenaUnion.InArenaUnion(1999));
    EXPECT_FALSE(arenaUnion.InArenaUnion(2000));

    // All three keys are required in JSON, although the binary form accepts nil for the union list
    // and the window.
    for (const char* key : {"last_season_schedule", "union_list", "time_schedule"}) {
        Json row = UnionRow();
        row.erase(key);
        EXPECT_ANY_THROW(GdsArenaUnion{row}) << key;
    }
    // The rule reaches into the items: a single union without its kingdoms rejects the whole
    // record.
    Json noKingdoms = UnionRow();
    noKingdoms["union_list"][1].erase("union_kingdoms");
    EXPECT_ANY_THROW(GdsArenaUnion{noKingdoms});
}

TEST(GdsArenaUnion, BinaryRecord) {
    TableWriter w;
    w.ArrayHeader(6).Str("u").Str("n").Nil();
    w.ArrayHeader(4).Int(1).Int(2).Int(3).Int(4);  // the season window, a value record
    w.ArrayHeader(1).ArrayHeader(3).Str("east").Str("e").Write(std::vector<std::string>{"7"});
    // The season window above holds its view end in fourth place, this one in second. The record
    // is therefore in force from 11 to 19.
    w.ArrayHeader(4).Int(10).Int(20).Int(0).Int(0);  // view start, view end, fight start, fight end
    auto arenaUnion = Decode<GdsArenaUnion>(w.Take());
    EXPECT_EQ(arenaUnion->LastSeasonSchedule.ViewTimeEnd, 4);
    int32_t index = -1;
    EXPECT_TRUE(arenaUnion->InKingdom("7", index));
    EXPECT_EQ(index, 0);
    EXPECT_TRUE(arenaUnion->InArenaUnion(15));
    EXPECT_FALSE(arenaUnion->InArenaUnion(20));

    TableWriter noWindow;
    noWindow.ArrayHeader(6).Str("u").Str("n").Nil().ArrayHeader(4).Int(0).Int(0).Int(0).Int(0).Nil().Nil();
    EXPECT_FALSE(Decode<GdsArenaUnion>(noWindow.Take())->InArenaUnion(0));  // no window: never in force
}

TEST(GdsLeaderBoard, RewardsOnlyFromAnObject) {
    Json row =
        Json::parse(R"({"id": "b", "name": "n", "display_name": "board", "max_show_number": 100, "bg_image": "bg",
        "ranking_type": 4})");
    GdsLeaderBoard plain(row);
    EXPECT_EQ(plain.KingdomReward, nullptr);
    // 4 is none of the ranking kinds the class names; the constructor stores it unchanged.
    EXPECT_EQ(plain.RankType, 4);
    EXPECT_EQ(plain.MaxShowNum, 100);
    // An array is present but is no object, so it must give the same null as a missing key.
    row["kingdom_rewards"] = Json::array();
    EXPECT_EQ(GdsLeaderBoard(row).KingdomReward, nullptr);
    row["kingdom_rewards"] =
        Json::parse(R"({"0": {"rewards": [], "description": "top", "max_show_players": 3, "order": 1}})");
    GdsLeaderBoard rewarded(row);
    ASSERT_NE(rewarded.KingdomReward, nullptr);
    ASSERT_EQ(rewarded.KingdomReward->KingdomRewardDic.size(), 1u);
    EXPECT_EQ(rewarded.KingdomReward->KingdomRewardDic.begin()->second.MaxShowPlayer, 3);

    // Writing the board that has rewards makes the nested reward map go through the binary form
    // too.
    auto decoded = Decode<GdsLeaderBoard>(TableWriter().Write(rewarded).Take());
    EXPECT_EQ(decoded->BgImage, "bg");
    ASSERT_NE(decoded->KingdomReward, nullptr);
    EXPECT_EQ(decoded->KingdomReward->KingdomRewardDic.begin()->second.Description, "top");
}

TEST(GdsDefenderFormationSetting, FormationsInOrder) {
    Json row = Json::parse(R"({"id": "f", "name": "n", "cool_down": 600,
        "formation_list": [{"formation": "f1", "show_pic": "p1", "display_name": "one"},
                           {"formation": "f2", "show_pic": "p2", "display_name": "two"}]})");
    row["unlock_cost"] = LevelCost(30);
    GdsDefenderFormationSetting setting(row);
    ASSERT_EQ(setting.FormationList.size(), 2u);
    // The outer FormationList is the list of entries, the inner one the formation id of a single
    // entry.
    EXPECT_EQ(setting.FormationList[1]->FormationList, "f2");
    EXPECT_EQ(setting.FormationList[1]->ShowPicPath, "p2");
    EXPECT_EQ(setting.CooLDown, 600);
    // LevelCost(30) ends up as the minimum player level of the cost, read here from JSON and below
    // after the binary round trip.
    EXPECT_EQ(setting.UnLockCost->MinPlayerLevel, 30);

    auto decoded = Decode<GdsDefenderFormationSetting>(TableWriter().Write(setting).Take());
    EXPECT_EQ(decoded->FormationList[0]->DisplayName, "one");
    EXPECT_EQ(decoded->UnLockCost->MinPlayerLevel, 30);

    // The copy is taken before the erase below, so the two failures stay apart: first a string
    // among the objects, then no list at all.
    Json notObject = row;
    notObject["formation_list"].push_back("f3");
    EXPECT_ANY_THROW(GdsDefenderFormationSetting{notObject});
    row.erase("formation_list");
    EXPECT_ANY_THROW(GdsDefenderFormationSetting{row});
}
