/*
 * Checks how the tower records read JSON rows: values, defaults and failures. The row helpers
 * return a new Json on each call, so a test can erase or overwrite keys without touching another
 * test. The usual path is to build a record from a full row, compare its members, and then build
 * one from a reduced row to see what missing keys leave behind. ASSERT is used where a later line
 * indexes or dereferences the value, so a failure ends the test instead of running into undefined
 * behaviour.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/records/towers/GdsChallengeBattle.h"
#include "gamedata/records/towers/GdsChallengeBattleSetting.h"
#include "gamedata/records/towers/GdsChallengeEvent.h"
#include "gamedata/records/towers/GdsEventTower.h"
#include "gamedata/records/towers/GdsTitanSetting.h"
#include "gamedata/records/towers/GdsTrainTowerSetting.h"
#include "gamedata/records/towers/GdsWorldBoss.h"
#include "gamedata/rules/CostItem.h"

using Json = nlohmann::ordered_json;

namespace {

// The row mixes kinds: enemy_skill_lv is a number but boss_skill_lv is text. The second normal
// stage has no battle_views and the row has no unlock_cost; the tests below rely on both gaps.
Json BattleRow() {
    return Json::parse(R"({"id": "cb1", "name": "ladder", "display_name": "cb_name", "theme_tint": "FF8800",
        "boss_premier_buff": "buff9", "enemy_skill_lv": 3, "boss_skill_lv": "7",
        "ab_group": {"B": 12000, "A": 8000},
        "special_rules": [{"special_rule": "r1", "min": 1, "max": 5}],
        "special_realm": [2, 4], "special_element": [3],
        "normal_stages": [{"monster_level_formula": "lv+1", "boss_level_formula": "lv+3",
                           "battle_views": ["bv1", "bv2"]}, {"monster_level_formula": "lv"}],
        "elite_stages": [], "boss_stages": [],
        "battle_skill": [{"stage_skill": "sk1", "turns": 2}]})");
}

// Both fight windows lie inside their view windows, 200 to 800 within 100 to 900 and 1200 to 1800
// within 1000 to 1900. The chests stand with 5 floors before 2, and talent_tokens is left out;
// changing any of this breaks expectations below.
Json TowerRow() {
    return Json::parse(R"({"id": "t1", "name": "tower", "display_name": "tower_name", "init_battle": "cb1",
        "player_requirements": [["c", ["p-gem", 50]]], "lose_cost": [["c", ["i-ticket", 1]]],
        "schedule": [{"view_time_start": 100, "view_time_end": 900, "fight_time_start": 200, "fight_time_end": 800},
                     {"view_time_start": 1000, "view_time_end": 1900, "fight_time_start": 1200,
                      "fight_time_end": 1800}],
        "progress_chest": [{"stages_cleared": 5, "chest_image": "c5", "free_chest": [[0, 0, ["u", ["i-coin", 4]]]]},
                           {"stages_cleared": 2, "pay_chest": "ap2", "bubble_key": "bk"}],
        "rank_rewards": [{"ranking_begin": 1, "ranking_end": 3, "rewards": []}],
        "popup_duration": 3600, "popup_title": "pt"})");
}

// Besides id and name it holds just the key the settings constructor insists on, as an empty
// array. TrainTowerValues adds the rest with update.
Json TrainTowerRow() { return Json::parse(R"({"id": "1", "name": "train", "daily_fights_price": []})"); }

// Each required key removed in turn fails the row.
void ExpectEachKeyRequired(const Json& row, const std::vector<std::string>& keys,
                           const std::function<void(const Json&)>& build) {
    for (const auto& key : keys) {
        // A new copy for each key, so that exactly one key is missing at a time.
        Json broken = row;
        broken.erase(key);
        // Any exception counts, so this proves something only if the unbroken row builds; the
        // callers build it first. EXPECT lets the loop go on, and the streamed key tells which one
        // failed.
        EXPECT_ANY_THROW(build(broken)) << key;
    }
}

}  // namespace

TEST(TowerRows, ChallengeBattle) {
    GdsChallengeBattle battle(BattleRow());
    EXPECT_EQ(battle.Id, "cb1");
    // The row has "FF8800" without the sign; the record adds it in front.
    EXPECT_EQ(battle.ThemeTint, "#FF8800");
    EXPECT_EQ(battle.PremierBuffId, "buff9");
    // The text "7" is read as the number 7.
    EXPECT_EQ(battle.BossSkillLevel, 7);
    ASSERT_EQ(battle.AbGroup.size(), 2u);
    EXPECT_EQ(battle.AbGroup.begin()->first, "B");  // row order kept
    EXPECT_EQ(*battle.AbGroup.get("A"), 8000);
    ASSERT_EQ(battle.SpecialRules.size(), 1u);
    EXPECT_EQ(battle.SpecialRules[0]->Max, 5);
    // The row's numbers are turned into enum values: 2 is Shu and 4 is Qun, and for the elements 3
    // is Red.
    EXPECT_EQ(battle.SpecialRealm, (std::vector<RealmEnum>{RealmEnum::Shu, RealmEnum::Qun}));
    EXPECT_EQ(battle.SpecialElement, (std::vector<ElementEnum>{ElementEnum::Red}));
    ASSERT_EQ(battle.NormalStages.size(), 2u);
    EXPECT_EQ(battle.NormalStages[0]->BossLevel, "lv+3");
    EXPECT_EQ(battle.NormalStages[0]->BattleViewIdList, (std::vector<std::string>{"bv1", "bv2"}));
    EXPECT_FALSE(battle.NormalStages[1]->BattleViewIdList);  // a property the element lacks stays null
    ASSERT_TRUE(battle.StageSkills);
    ASSERT_EQ(battle.StageSkills->size(), 1u);
    EXPECT_EQ((*battle.StageSkills)[0]->_skillId, "sk1");
    EXPECT_EQ(battle.UnlockCost, nullptr);

    // The braces in the lambda matter: GdsChallengeBattle(row); with parentheses would be parsed
    // as the declaration of a variable named row, not as a construction from it.
    ExpectEachKeyRequired(BattleRow(),
                          {"ab_group", "special_rules", "special_realm", "special_element", "normal_stages",
                           "elite_stages", "boss_stages"},
                          [](const Json& row) { GdsChallengeBattle{row}; });
}

TEST(TowerRows, ChallengeBattleDefaults) {
    Json row = BattleRow();
    row.erase("boss_premier_buff");
    row.erase("theme_tint");
    row.erase("battle_skill");
    GdsChallengeBattle bare(row);
    EXPECT_EQ(bare.PremierBuffId, "");
    // With an empty id the buff comes back as null, so callers have to check it.
    EXPECT_EQ(bare.PremierBattleBuff(), nullptr);
    // The sign is added to a missing text as well, so an unset tint is "#" and not an empty
    // string.
    EXPECT_EQ(bare.ThemeTint, "#");
    EXPECT_FALSE(bare.StageSkills);

    row["battle_skill"] = "none";  // present but no array: an empty list
    row["unlock_cost"] = nullptr;  // a JSON null is no cost array
    GdsChallengeBattle other(row);
    ASSERT_TRUE(other.StageSkills);
    EXPECT_TRUE(other.StageSkills->empty());
    EXPECT_EQ(other.UnlockCost, nullptr);

    // The same key with a real cost array now gives a cost, so the null above came from the JSON
    // null.
    row["unlock_cost"] = Json::parse(R"([["b", ["p-level", 10, -1]]])");
    ASSERT_NE(GdsChallengeBattle(row).UnlockCost, nullptr);
    EXPECT_EQ(GdsChallengeBattle(row).UnlockCost->Items.size(), 1u);
}

TEST(TowerRows, ChallengeBattleSetting) {
    // fight_cost nests three levels: the list, one cost array per entry, and the items of that
    // cost. FightCost[1] is therefore the second cost, and its single item requires 2.
    Json row = Json::parse(R"({"id": "1", "name": "s", "boss_stage_index": [4, 9], "elite_stage_index": [2],
        "fight_cost": [[["c", ["i-energy", 1]]], [["c", ["i-energy", 2]]]]})");
    GdsChallengeBattleSetting setting(row);
    ASSERT_EQ(setting.FightCost.size(), 2u);
    EXPECT_EQ(setting.FightCost[1]->Items[0]->RequireValue, 2);
    EXPECT_EQ(setting.BossStageIndex, (std::vector<int32_t>{4, 9}));
    ASSERT_NE(setting.UnlockCost, nullptr);  // missing: an empty cost, unlike the challenge battle's
    EXPECT_TRUE(setting.UnlockCost->Items.empty());
    ExpectEachKeyRequired(row, {"boss_stage_index", "elite_stage_index", "fight_cost"},
                          [](const Json& r) { GdsChallengeBattleSetting{r}; });
}

TEST(TowerRows, ChallengeEvent) {
    Json row = Json::parse(R"({"id": "ce1", "name": "e", "event_position": 2, "entry_prefab": "entry",
        "op_area": ["eu", 7], "requirement": [["b", ["p-level", 20, -1]]],
        "challenge_modes": [{"province": "p1", "ranking_reward": [], "hero_constraint": [], "troop_constraint": [], "item_constraint": []}, {"province": "p2", "ranking_reward": [], "hero_constraint": [], "troop_constraint": [], "item_constraint": []}]})");
    GdsChallengeEvent event(row);
    EXPECT_EQ(event.EventPosition, 2);
    EXPECT_EQ(event.EntryTemplate, "entry");
    // The row lists "eu" and the number 7; numbers become their decimal text.
    EXPECT_EQ(event.OpAreaList, (std::vector<std::string>{"eu", "7"}));
    ASSERT_EQ(event.ChallengeModes.size(), 2u);
    EXPECT_EQ(event.ChallengeModes[1]->Province, "p2");
    EXPECT_EQ(event.RequirementCost->Items.size(), 1u);
    ExpectEachKeyRequired(row, {"challenge_modes", "op_area"}, [](const Json& r) { GdsChallengeEvent{r}; });
}

TEST(TowerRows, EventTower) {
    GdsEventTower tower(TowerRow());
    EXPECT_EQ(tower.InitBattle, "cb1");
    EXPECT_EQ(tower.PopupDuration, 3600);
    // player_requirements is one cost with one item here, not a list of costs, so Items has size
    // 1.
    EXPECT_EQ(tower.PlayerRequirements->Items.size(), 1u);
    EXPECT_EQ(tower.LoseCost->Items[0]->RequireValue, 1);
    EXPECT_TRUE(tower.TalentTokens->Items.empty());  // missing reward: empty
    ASSERT_EQ(tower.ChallengeTimeSchedule->ScheduleTimeList.size(), 2u);
    // Index 1 is the second window of the row, whose fight_time_start is 1200.
    EXPECT_EQ(tower.ChallengeTimeSchedule->ScheduleTimeList[1]->FightStartTime, 1200);
    // Chests keep the row order (not sorted by floors); the position is the chest index.
    const auto& chests = tower.ProgressChest->EventFloorChests;
    ASSERT_EQ(chests.size(), 2u);
    EXPECT_EQ(chests[0]->StagesCleared, 5);
    EXPECT_EQ(chests[0]->FreeChest->Items.size(), 1u);
    EXPECT_EQ(chests[1]->PayChest, "ap2");
    // This chest has no free_chest key, yet the pointer can be dereferenced, because the
    // constructor builds a Yield from null.
    EXPECT_TRUE(chests[1]->FreeChest->Items.empty());
    ASSERT_EQ(tower.RankRewards.size(), 1u);
    EXPECT_EQ(tower.RankRewards[0]->RankingEnd, 3);
    // The keys read through ValueOrNull are left out of this list, as the row builds without them.
    ExpectEachKeyRequired(TowerRow(), {"schedule", "progress_chest", "rank_rewards"},
                          [](const Json& r) { GdsEventTower{r}; });
}

TEST(TowerRows, FightWindowExcludesBothEnds) {
    ChallengeTimeSchedule schedule(TowerRow()["schedule"]);
    struct Case {
        int64_t time;
        bool inside;
        int32_t index;
    };
    // The fight windows are 200 to 800 and 1200 to 1800. Times 201 and 799 are inside the first,
    // 1500 is inside the second and gives index 1, and the exact ends 200, 800 and 1800 are
    // outside. A miss also gives index 0, so the index means something only when the call returns
    // true.
    for (const Case& c : {Case{200, false, 0}, Case{201, true, 0}, Case{799, true, 0}, Case{800, false, 0},
                          Case{1500, true, 1}, Case{1800, false, 0}, Case{50, false, 0}}) {
        // Starting from -5 shows that the call writes the index even on a miss; starting from 0
        // would hide a call that left it alone.
        int32_t index = -5;
        EXPECT_EQ(schedule.InTimeLimits(c.time, index), c.inside) << c.time;
        EXPECT_EQ(index, c.index) << c.time;
    }
    int32_t index = -5;
    // A schedule with no windows counts as outside and still sets the index to 0.
    EXPECT_FALSE(ChallengeTimeSchedule().InTimeLimits(500, index));
    EXPECT_EQ(index, 0);
}

TEST(TowerRows, TrainTowerDefaults) {
    GdsTrainTowerSetting bare(TrainTowerRow());
    // These two come from the -1 defaults the row constructor passes, not from the member
    // initialisers, which are 0.
    EXPECT_EQ(bare.TimeRewardDuration, -1);
    EXPECT_EQ(bare.RewardRequiredFloor, -1);
    EXPECT_EQ(bare.NormalWinRule, 0);
    EXPECT_EQ(bare.BattleLife, 0);
    EXPECT_EQ(bare.ClaimInterval, 0);
    // The two costs differ when missing: the lose cost is a null pointer, the unlock cost an
    // object without items.
    EXPECT_EQ(bare.FightLoseCost, nullptr);
    ASSERT_NE(bare.UnlockCost, nullptr);
    EXPECT_TRUE(bare.UnlockCost->Items.empty());
    EXPECT_TRUE(bare.FloorClearReward.empty());
    EXPECT_TRUE(bare.TimeReward.empty());
    EXPECT_TRUE(bare.QuickRewardPrice.empty());
    // Unset, not empty: these three are assigned only when their key is found.
    EXPECT_FALSE(bare.TimeRewardDisplayList);
    EXPECT_FALSE(bare.TeamPowerDisplayList);
    EXPECT_FALSE(bare.TimeRewardEnergy);
    EXPECT_TRUE(bare.DailyFightsPrice.empty());

    // Without daily_fights_price the row fails, even though an empty array is enough, as the row
    // above shows.
    EXPECT_ANY_THROW(GdsTrainTowerSetting(Json::parse(R"({"id": "1", "name": "t"})")));
}

TEST(TowerRows, TrainTowerValues) {
    Json row = TrainTowerRow();
    // update overwrites keys that already exist, so daily_fights_price changes from the empty
    // array to one price while id and name stay.
    row.update(Json::parse(R"({"time_reward_duration": 28800, "reward_required_floor": 3, "countdown": 10,
        "elite_win_rule": 2, "boss_win_rule": 3, "battle_life": 90, "reset_time": 5, "quick_reward_duration": 7200,
        "fight_lose_cost": [["c", ["i-ticket", 1]]], "floor_clear_reward": [
            {"floor_min": 1, "floor_max": 10, "fixed_reward": [[0, 0, ["u", ["i-coin", 4]]]]}, {"floor_min": 11}],
        "time_reward": [{"floor_min": 0, "floor_max": 99, "reward_with_energy": [
            {"id": 7, "reward_duration": 1.5, "reward_energy": 12.5, "reward": [[0, 0, ["u", ["i-coin", 1]]]]}]},
            {"floor_min": 100}],
        "quick_reward_price": [[], [["c", ["p-gem", 20]]]], "daily_fights_price": [[["c", ["p-gem", 10]]]],
        "daily_fights_price_times": 5, "time_reward_display_list": [7], "team_power_display": ["100", 2000],
        "time_reward_enenrgy": {"7": 60}})"));
    GdsTrainTowerSetting tower(row);
    EXPECT_EQ(tower.TimeRewardDuration, 28800);
    EXPECT_EQ(tower.RewardRequiredFloor, 3);
    EXPECT_EQ(tower.BossWinRule, 3);
    EXPECT_EQ(tower.QuickRewardResetTime, 5);
    ASSERT_NE(tower.FightLoseCost, nullptr);
    ASSERT_EQ(tower.FloorClearReward.size(), 2u);
    EXPECT_EQ(tower.FloorClearReward[0]->FloorMax, 10);
    EXPECT_EQ(tower.FloorClearReward[0]->FixedRewardYield->Items.size(), 1u);
    EXPECT_EQ(tower.FloorClearReward[1]->FloorMin, 11);
    // The second band gives just floor_min, so its reward pointer stays null and its FloorMax
    // stays 0.
    EXPECT_EQ(tower.FloorClearReward[1]->FixedRewardYield, nullptr);
    ASSERT_EQ(tower.TimeReward.size(), 2u);
    ASSERT_TRUE(tower.TimeReward[0]->RewardDurationList);
    // The inner star opens the optional, [0] picks the shared pointer and the outer star gives the
    // record. The reference is valid as long as tower lives.
    const auto& idle = *(*tower.TimeReward[0]->RewardDurationList)[0];
    EXPECT_EQ(idle.Id, 7);
    EXPECT_FLOAT_EQ(idle.Duration, 1.5f);
    EXPECT_FLOAT_EQ(idle.Energy, 12.5f);
    EXPECT_EQ(idle.RewardYield->Items.size(), 1u);
    EXPECT_FALSE(tower.TimeReward[1]->RewardDurationList);
    ASSERT_EQ(tower.QuickRewardPrice.size(), 2u);
    // An empty cost array still takes its place in the list, so the first quick claim has a cost
    // without items and the second one asks for 20.
    EXPECT_TRUE(tower.QuickRewardPrice[0]->Items.empty());
    EXPECT_EQ(tower.DailyFightsPrice.size(), 1u);
    EXPECT_EQ(tower.DailyFightsPriceTimes, 5);
    // Comparing an optional with a plain vector also fails when the optional is unset, so no
    // separate check is needed.
    EXPECT_EQ(tower.TimeRewardDisplayList, (std::vector<int32_t>{7}));
    EXPECT_EQ(tower.TeamPowerDisplayList, (std::vector<std::string>{"100", "2000"}));
    ASSERT_TRUE(tower.TimeRewardEnergy);
    // The key is the idle reward's Id as text. With Energy 12.5 and 60 here, the hourly yield
    // described at GdsRewardDuration is 12.5 x 3600 / 60 = 750.
    EXPECT_EQ(*tower.TimeRewardEnergy->get("7"), 60);
}

TEST(TowerRows, TitanSetting) {
    GdsTitanSetting titan(Json::parse(R"({"id": "1", "name": "titan", "titan_drama": "d1", "titan_battle_time": 120,
        "titan_star_level": {"2": [5, 6], "1": [1, 2, 3]}})"));
    EXPECT_EQ(titan.TitanDramaId, "d1");
    EXPECT_EQ(titan.TitanBattleTime, 120);
    ASSERT_TRUE(titan.TitanStarLevel);
    ASSERT_EQ(titan.TitanStarLevel->size(), 2u);
    // The row names "2" before "1", and the map does not sort its keys.
    EXPECT_EQ(titan.TitanStarLevel->begin()->first, 2);  // in the order read
    EXPECT_EQ(*titan.TitanStarLevel->get(1), (std::vector<int32_t>{1, 2, 3}));

    GdsTitanSetting bare(Json::parse(R"({"id": "1", "name": "titan"})"));
    EXPECT_FALSE(bare.TitanStarLevel);
    EXPECT_EQ(bare.TitanBattleTime, 0);

    // Three ways to fail: an array instead of an object, a name that is no number, and two names,
    // "1" and "01", that both read as 1.
    for (const char* bad : {R"([1, 2])", R"({"one": [1]})", R"({"1": [1], "01": [2]})"}) {
        Json row = Json::parse(R"({"id": "1", "name": "titan"})");
        row["titan_star_level"] = Json::parse(bad);
        // Braces again: with parentheses this would declare a default-constructed variable named
        // row, and nothing would throw.
        EXPECT_ANY_THROW(GdsTitanSetting{row}) << bad;
    }
}

TEST(TowerRows, WorldBoss) {
    // damage_misson is text that itself holds JSON. The raw string keeps the backslashes, so the
    // parser sees escaped quotes and IntKeyMap parses the inner object later.
    GdsWorldBoss boss(Json::parse(R"({"id": "0", "name": "boss", "unlock_titan_star": "3", "battle_time": 60,
        "player_cost": [["b", ["p-level", 30, -1]]], "get_time": {"1": 14400}, "get_max": 5,
        "get_cost": [[["c", ["p-gem", 10]]], [["c", ["p-gem", 20]]]], "damage_misson": "{\"1000\": \"m1\", \"50\": \"m2\"}",
        "view_ranking_list": 100, "battle_blood": 5000})"));
    EXPECT_EQ(boss.UnlockTitanStar, "3");
    ASSERT_NE(boss.PlayerCost, nullptr);
    ASSERT_TRUE(boss.RewardChallengeTime);
    // The number 1 finds the property "1": one challenge per 14400 seconds, which is 4 hours.
    EXPECT_EQ(*boss.RewardChallengeTime->get(1), 14400);
    ASSERT_EQ(boss.ChallengeTimeCostList.size(), 2u);
    // The second price, for the second extra challenge, is 20.
    EXPECT_EQ(boss.ChallengeTimeCostList[1]->Items[0]->RequireValue, 20);
    ASSERT_TRUE(boss.DamageMission);  // given as the text of an object
    EXPECT_EQ(*boss.DamageMission->get(50), "m2");
    EXPECT_EQ(boss.MaxViewRankingCount, 100);

    GdsWorldBoss bare(Json::parse(R"({"id": "0", "name": "boss"})"));
    EXPECT_TRUE(bare.ChallengeTimeCostList.empty());
    EXPECT_FALSE(bare.RewardChallengeTime);
    EXPECT_FALSE(bare.DamageMission);
    // Null rather than an empty cost, so PlayerCost has to be checked before use.
    EXPECT_EQ(bare.PlayerCost, nullptr);
}

TEST(TowerRows, WorldBossStage) {
    GdsWorldBossStage stage(Json::parse(R"({"id": "ws1", "name": "s", "boss_stage": "st9",
        "ranking_rewards": [{"ranking_begin": 1, "ranking_end": 1, "rewards": [[0, 0, ["u", ["i-coin", 9]]]]}],
        "damage_rewards": {"100": [[0, 0, ["u", ["i-coin", 1]]]], "500": []}})"));
    EXPECT_EQ(stage.StageId, "st9");
    ASSERT_EQ(stage.RankingRewards.size(), 1u);
    ASSERT_EQ(stage.DamageRewardDic.size(), 2u);
    // get returns a pointer to the stored shared pointer, hence the star before the arrow.
    EXPECT_EQ((*stage.DamageRewardDic.get(100))->Items.size(), 1u);
    EXPECT_TRUE((*stage.DamageRewardDic.get(500))->Items.empty());

    GdsWorldBossStage bare(Json::parse(R"({"id": "ws2", "name": "s"})"));
    EXPECT_EQ(bare.StageId, "");
    EXPECT_TRUE(bare.RankingRewards.empty());
    // Unlike the boss's maps this one is no optional: a missing key and an empty object look the
    // same.
    EXPECT_TRUE(bare.DamageRewardDic.empty());
}
