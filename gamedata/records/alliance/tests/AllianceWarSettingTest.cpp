/*
 * Checks the alliance war settings record: reading it from a JSON row and from the binary table,
 * finding the war period for a time, counting energy steps, following a period's rule to its stage
 * and skills, and choosing a row by kingdom. Most rows come from SettingRow, so the expected
 * numbers trace back to its literals. The static queries and the energy steps read the current row
 * through the slot in GdsManager, which the AllianceWar fixture resets around each test. A setting
 * keeps the period it last found, so the order of calls on one object matters, and cases that need
 * an independent answer build a fresh one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/readers/MessagePackSerializer.h"
#include "gamedata/readers/TableWriter.h"
#include "gamedata/records/alliance/GdsAllianceWarSetting.h"
#include "gamedata/store/GdsManager.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/TableFetchers.h"

namespace alliance_war_setting_test {

using Json = nlohmann::ordered_json;

namespace {

// The end of the fight travels under "result_time_start", so fightEnd goes there. The prepare time
// is apply + 1 whatever the fight start: the first period of SettingRow prepares at 1001 and
// fights from 1000. No super match rule is given, which is why SuperMatchRuleId reads back as "".
Json Period(int64_t apply, int64_t fight, int64_t fightEnd, int64_t resultEnd) {
    return Json{{"apply_time_start", apply},     {"prepare_time_start", apply + 1}, {"fight_time_start", fight},
                {"result_time_start", fightEnd}, {"result_time_end", resultEnd},    {"special_rule", "sr"}};
}

// Periods from 1000 and 30000; steps (3600 s, 5) and (7200 s, 3) from the fight start.
Json SettingRow(std::string opArea = "eu") {
    // Each entry of "unlock_cost" is one alternative. The titan star occurs twice, 4 and then 6,
    // to show which one wins, and "reward_score" is a text holding an array, so the row covers
    // that form too.
    Json row = Json::parse(R"({"id": "w1", "name": "war", "chest_score": 900, "max_battle_time": 180,
        "show_count_down_time": 10, "match_time": 60, "final_set_team_duration": 300,
        "unlock_cost": [[["b", ["a-historic_member_power", 5000]]], [["b", ["a-other", 1]]],
                        [["b", ["a-max_titan_star", 4]]], [["b", ["a-max_titan_star", 6]]]],
        "energy_recharge_time": [[3600, 5], [7200, 3]], "reward_score": "[30, 20, 10]",
        "unlock_cost_player": [["b", ["p-level", 25, -1]]]})");
    // The first period's results end at 25000 and the second opens at 30000. This gap lets a
    // lookup at 29999 show that a period lasts until the next one starts, not until its own end.
    row["schedule"] = Json::array({Period(1000, 1000, 20000, 25000), Period(30000, 31000, 40000, 45000)});
    row["op_area"] = Json::array({opArea});
    return row;
}

// Keeps a row in the store's slot for a test.
class AllianceWar : public ::testing::Test {
protected:
    // The slot is static and outlives a test, so without the reset a row set by an earlier test
    // would answer queries that expect none.
    void SetUp() override { GdsManager::ResetStaticFields(); }
    void TearDown() override { GdsManager::ResetStaticFields(); }
    // Stores a plain pointer without taking ownership: the setting must outlive each query made
    // through the slot.
    void Use(const GdsAllianceWarSetting& setting) { GdsManager::GdsAllianceWarSetting = &setting; }
};

}  // namespace

TEST(GdsAllianceWarSetting, JsonRow) {
    GdsAllianceWarSetting setting(SettingRow());
    EXPECT_EQ(setting.ChestMaxScore, 900);
    EXPECT_EQ(setting.AlliancePower, 5000);
    EXPECT_EQ(setting.AllianceTitanStar, 6);  // a later alternative overwrites an earlier one
    EXPECT_EQ(setting.MaxBattleTime, 180);
    EXPECT_EQ(setting.FinalSetTeamDuration, 300);
    EXPECT_EQ(setting.PlayerUnlockAllianceWarSystem->MinPlayerLevel, 25);
    ASSERT_EQ(setting.EnergyRechargeTime->RechargeTimeList.size(), 2u);
    EXPECT_EQ(setting.EnergyRechargeTime->RechargeTimeList[0]->DownTime, 3600);  // JSON [DownTime, Number]
    EXPECT_EQ(setting.EnergyRechargeTime->RechargeTimeList[0]->Number, 5);
    const auto& periods = setting.AllianceWarSchedule->WarScheduleList;
    ASSERT_EQ(periods.size(), 2u);
    EXPECT_EQ(periods[1]->FightEndTime, 40000);  // "result_time_start"
    EXPECT_EQ(periods[1]->SuperMatchRuleId, "");
    // The list comes out of the text "[30, 20, 10]" in its written order, which the score lookup
    // by result depends on.
    EXPECT_EQ(setting.RewardScore, (std::vector<int32_t>{30, 20, 10}));

    Json noAlternatives = SettingRow();
    noAlternatives["unlock_cost"] = "[]";  // the key's text is parsed
    GdsAllianceWarSetting open(noAlternatives);
    EXPECT_EQ(open.AlliancePower, 0);
    EXPECT_EQ(open.AllianceTitanStar, 0);

    // These keys must be present, though an empty list may be accepted, as "unlock_cost" shows
    // above. Each pass erases one key from a fresh row, so a failure belongs to the key printed.
    for (const char* key : {"unlock_cost", "energy_recharge_time", "schedule", "op_area", "reward_score"}) {
        Json row = SettingRow();
        row.erase(key);
        EXPECT_ANY_THROW(GdsAllianceWarSetting{row}) << key;
    }
    // A step needs both its numbers; [3600] without the second fails the whole row instead of
    // giving a step of 0.
    Json shortStep = SettingRow();
    shortStep["energy_recharge_time"] = Json::parse("[[3600]]");
    EXPECT_ANY_THROW(GdsAllianceWarSetting{shortStep});
}

// The round trip shows that writer and reader agree, but both could share a wrong order. The
// record written by hand below therefore pins the stored positions on its own.
TEST(GdsAllianceWarSetting, BinaryRecord) {
    GdsAllianceWarSetting source(SettingRow());
    auto bytes = TableWriter().Write(source).Take();
    auto decoded = MessagePackSerializer::Deserialize<std::shared_ptr<GdsAllianceWarSetting>>(bytes);
    EXPECT_EQ(decoded->AllianceTitanStar, 6);
    EXPECT_EQ(decoded->EnergyRechargeTime->RechargeTimeList[1]->Number, 3);
    EXPECT_EQ(decoded->AllianceWarSchedule->WarScheduleList[0]->SpecialRuleId, "sr");
    EXPECT_EQ(decoded->RewardScore, source.RewardScore);

    // The stored step order is Number, DownTime.
    TableWriter w;
    // The twelve elements are two texts, a nil, seven integers, a nil and the energy steps: 3 + 7
    // + 1 + 1.
    w.ArrayHeader(12).Str("w").Str("n").Nil();
    // Each integer equals its own position in the record, so an expected value names the element
    // it came from: MaxBattleTime is 6 because it is read from element 6.
    for (int key = 3; key < 10; ++key) w.Int(key);
    w.Nil();  // no player condition
    // The nesting is the energy record with its single field, the list of one step, and the step
    // with its two numbers.
    w.ArrayHeader(1).ArrayHeader(1).ArrayHeader(2).Int(7).Int(60);
    auto manual = MessagePackSerializer::Deserialize<std::shared_ptr<GdsAllianceWarSetting>>(w.Take());
    EXPECT_EQ(manual->MaxBattleTime, 6);
    EXPECT_EQ(manual->FinalSetTeamDuration, 9);
    EXPECT_EQ(manual->EnergyRechargeTime->RechargeTimeList[0]->Number, 7);
    EXPECT_EQ(manual->EnergyRechargeTime->RechargeTimeList[0]->DownTime, 60);
    // The record stops after element 11, so the schedule keeps its null default. The lookup must
    // still return an empty period here, not null.
    EXPECT_EQ(manual->AllianceWarSchedule, nullptr);
    EXPECT_TRUE(manual->GetWarScheduleTime(5)->IsEmpty());
}

// A period is chosen by its apply start and holds until the next apply start: 29999 still belongs
// to the war from 1000, although its results ended at 25000. GvgNextTime is the following period's
// apply start, or 0 for the last. An expected apply of 0 stands for the empty period, given before
// the first start and after the last end.
TEST_F(AllianceWar, PeriodLookup) {
    struct Case {
        int64_t time;
        int64_t apply;
        int64_t next;
    };
    // Each query on a fresh row, so the kept period plays no part.
    for (const auto& c : std::vector<Case>{{1000, 1000, 30000},
                                           {29999, 1000, 30000},
                                           {30000, 30000, 0},
                                           {45000, 30000, 0},  // the last period's end is inclusive
                                           {999, 0, 0},
                                           {45001, 0, 0}}) {
        GdsAllianceWarSetting setting(SettingRow());
        auto period = setting.GetWarScheduleTime(c.time);
        ASSERT_NE(period, nullptr);
        EXPECT_EQ(period->ApplyStartTime, c.apply) << c.time;
        EXPECT_EQ(period->GvgNextTime, c.next) << c.time;
    }
    // One setting is now queried repeatedly, so the kept period decides. 1500 finds the war from
    // 1000 with next start 30000; 500 is below 30000 and gets the same object, while 30000 is not
    // and searches again. The last period has no next start to end it, so both 99999 and 2000
    // return it.
    GdsAllianceWarSetting setting(SettingRow());
    auto found = setting.GetWarScheduleTime(1500);
    EXPECT_EQ(found->FightEndTime, 20000);
    EXPECT_EQ(setting.AllianceWarSchedule->WarScheduleList[0]->GvgNextTime, 0);  // the list is not changed
    EXPECT_EQ(setting.GetWarScheduleTime(500), found);  // kept while before the next start, whatever its start
    EXPECT_EQ(setting.GetWarScheduleTime(30000)->ApplyStartTime, 30000);
    auto last = setting.GetWarScheduleTime(30001);
    EXPECT_EQ(setting.GetWarScheduleTime(99999), last);  // the last period stays
    EXPECT_EQ(setting.GetWarScheduleTime(2000), last);
}

// The empty period also has a next time of 0, just like the last period, which stays for good. The
// lookup has to tell them apart, or a query made before the first war would leave the setting
// stuck on the empty period at 1000.
TEST_F(AllianceWar, EmptyPeriodDoesNotHideTheFirstWar) {
    GdsAllianceWarSetting setting(SettingRow());
    auto before = setting.GetWarScheduleTime(10);
    EXPECT_TRUE(before->IsEmpty());
    EXPECT_EQ(setting.GetWarScheduleTime(20), before);  // no period: the kept empty one
    EXPECT_EQ(setting.GetWarScheduleTime(1000)->ApplyStartTime, 1000);
}

TEST_F(AllianceWar, StaticQueriesWithoutARowAreNeutral) {
    auto period = GdsAllianceWarSetting::GetAllianceWarTime(1500);
    ASSERT_NE(period, nullptr);
    EXPECT_TRUE(period->IsEmpty());
    EXPECT_EQ(period->GvgNextTime, 0);
    EXPECT_EQ(GdsAllianceWarSetting::GetAllianceWarRewardScore(AllianceWarResult::Win), 0);
    GdsAllianceWarSetting setting(SettingRow());
    // The steps are counted from the fight start of the row in the slot, not of the record that
    // owns them. With the slot empty the answer is 0; the same arguments give 8 in EnergySteps,
    // where the row is in use.
    EXPECT_EQ(setting.EnergyRechargeTime->GetRecoverEnergyNumber(11800, 1000), 0);

    Use(setting);
    EXPECT_EQ(GdsAllianceWarSetting::GetAllianceWarTime(1500)->ApplyStartTime, 1000);
    struct Case {
        AllianceWarResult result;
        int32_t score;
    };
    // Win, Draw and Fail pick the first, second and third score. The other two results have no
    // place in the list and give 0.
    for (const auto& c : std::vector<Case>{{AllianceWarResult::Win, 30},
                                           {AllianceWarResult::Draw, 20},
                                           {AllianceWarResult::Fail, 10},
                                           {AllianceWarResult::Null, 0},
                                           {AllianceWarResult::NoTarget, 0}})
        EXPECT_EQ(GdsAllianceWarSetting::GetAllianceWarRewardScore(c.result), c.score);
    // With two scores, Fail asks for a third that does not exist. That throws, unlike a missing
    // row or a result without a score, which give 0.
    Json twoScores = SettingRow();
    twoScores["reward_score"] = Json::array({1, 2});
    GdsAllianceWarSetting shortScores(twoScores);
    Use(shortScores);
    EXPECT_ANY_THROW(GdsAllianceWarSetting::GetAllianceWarRewardScore(AllianceWarResult::Fail));
}

// The waits add up: 1000 + 3600 = 4600, then 4600 + 7200 = 11800.
TEST_F(AllianceWar, EnergySteps) {
    // Fight from 1000 to 20000: the steps fall at 4600 and 11800.
    GdsAllianceWarSetting setting(SettingRow());
    Use(setting);
    const auto& energy = *setting.EnergyRechargeTime;
    struct Case {
        int64_t time;
        int64_t recoverTime;
        int32_t number;
    };
    // A step counts when it lies after recoverTime and not after time. From 1000 to 11800 both
    // fall inside, 5 + 3 = 8; from 4600 the first is already used up, leaving 3 at 11800 and
    // nothing at 11799. At 20000 the fight is over, so the result is 0 even though both steps have
    // passed.
    for (const auto& c : std::vector<Case>{
             {11800, 1000, 8}, {11799, 4600, 0}, {11800, 4600, 3}, {4600, 0, 5}, {20000, 0, 0}, {999, 0, 0}})
        EXPECT_EQ(energy.GetRecoverEnergyNumber(c.time, c.recoverTime), c.number) << c.time << " " << c.recoverTime;
    // The next step is strictly later than the given time, so 4600 itself leads to 11800. 0 means
    // that no step is left.
    EXPECT_EQ(energy.GetNextRecoverTime(4599), 4600);
    EXPECT_EQ(energy.GetNextRecoverTime(4600), 11800);
    EXPECT_EQ(energy.GetNextRecoverTime(11800), 0);
    EXPECT_EQ(energy.GetNextRecoverTime(20000), 0);
}

// Follows the chain from a rule id to its "SpecialRule" row, from there by "stage_buff" to a
// "Stage" row, and on to the stage's "battle_skill" list.
TEST_F(AllianceWar, StagesAndSkillsOfThePeriod) {
    testsupport::TableFetchers fetchers;
    const char* constraints = R"("constraint_hero": [], "constrain_troop": [])";
    fetchers.SetJson("SpecialRule", std::string(R"({
        "sr": {"id": "sr", "name": "n", "display_name": "", "desc": "", "stage_buff": "war", )") +
                                        constraints + R"(},
        "super": {"id": "super", "name": "n", "display_name": "", "desc": "", "stage_buff": "superstage", )" +
                                        constraints + R"(},
        "bare": {"id": "bare", "name": "n", "display_name": "", "desc": "", "stage_buff": "plain", )" +
                                        constraints + R"(}})");
    Json stage = Json::parse(R"({"display_name": "d", "fight_cost": [], "loot_cost": [], "yield_shown": [],
        "pawn_change_rules": [], "pawn_change_rules_display": {"description": "", "pawn_display": []},
        "battle_view": "bv", "modes_data": []})");
    Json stages = Json::object();
    for (const auto& [id, skills] : std::vector<std::pair<std::string, std::vector<std::string>>>{
             {"war", {"s1", "s2"}}, {"superstage", {"x1", "x2", "x3"}}, {"plain", {}}, {"single", {"only"}}}) {
        // The stages share one template and differ only in id, name and skills.
        stages[id] = stage;
        stages[id]["id"] = id;
        stages[id]["name"] = id;
        stages[id]["battle_skill"] = Json::array();
        for (const auto& skill : skills) stages[id]["battle_skill"].push_back(Json{{"stage_skill", skill}});
    }
    fetchers.SetJson("Stage", stages.dump());
    testsupport::GameDataLoader loader(fetchers);
    loader.Load(testsupport::GameDataMode::Json);

    WarScheduleTime period;
    EXPECT_EQ(period.GetStageId(), std::nullopt);
    EXPECT_EQ(period.GetStageSkillId(), std::nullopt);
    EXPECT_EQ(period.GetSuperStageSkillId(), std::nullopt);  // none, not an empty list
    period.SpecialRuleId = "sr";
    period.SuperMatchRuleId = "super";
    EXPECT_EQ(period.GetStageId(), "war");
    EXPECT_EQ(period.GetSuperStageId(), "superstage");
    EXPECT_EQ(period.GetStageSkillId(), "s1");
    // The super stage lists x1, x2 and x3, but only the first two are returned.
    EXPECT_EQ(period.GetSuperStageSkillId(), (std::vector<std::string>{"x1", "x2"}));
    // "bare" leads to a stage that exists but has no skills. The single skill is then absent,
    // while the list is present and empty, unlike the absent list of a period without a rule.
    period.SpecialRuleId = "bare";
    period.SuperMatchRuleId = "bare";
    EXPECT_EQ(period.GetStageSkillId(), std::nullopt);
    EXPECT_EQ(period.GetSuperStageSkillId(), std::vector<std::string>{});
    // An id with no row in the rule table gives no stage and does not throw.
    period.SpecialRuleId = "unknown";
    EXPECT_EQ(period.GetStageId(), std::nullopt);
}

TEST_F(AllianceWar, LoginSelectsTheRowOfTheKingdomsArea) {
    testsupport::TableFetchers fetchers;
    Json rows = Json::object();
    rows["w1"] = SettingRow("eu");
    rows["w2"] = SettingRow("asia");
    // SettingRow writes the id "w1" into each row, so the others must be given the id of their
    // key.
    rows["w2"]["id"] = "w2";
    rows["w3"] = SettingRow("asia");
    rows["w3"]["id"] = "w3";
    fetchers.SetJson("AllianceWarSetting", rows.dump());
    // k1 lies in "asia", which both w2 and w3 serve; k2 lies in "moon", which no row serves.
    fetchers.SetJson("Kingdom", R"({
        "k1": {"id": "k1", "name": "n", "province_open": [], "display_name": "", "kingdom_fund_prize": {}, "op_area": "asia", "arena_union_id": "default", "total_protection": 0, "new_period": 0},
        "k2": {"id": "k2", "name": "n", "province_open": [], "display_name": "", "kingdom_fund_prize": {}, "op_area": "moon", "arena_union_id": "default", "total_protection": 0, "new_period": 0}})");
    testsupport::GameDataLoader loader(fetchers);
    loader.Load(testsupport::GameDataMode::Json);
    // A Kingdom table that failed to load could also make the k2 query below return null, so that
    // cause is ruled out first.
    ASSERT_TRUE(GdsManager::LoadErrorText().find("Kingdom") == std::string::npos) << GdsManager::LoadErrorText();

    // Null shows that the slot is still empty: the fixture reset it and loading alone selects no
    // row. Once k1 has filled it, the same query returns w2.
    EXPECT_EQ(GdsAllianceWarSetting::SelectForKingdom("k2"), nullptr);
    const GdsAllianceWarSetting* selected = GdsAllianceWarSetting::SelectForKingdom("k1");
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->Id, "w2");                                       // the first in table order
    EXPECT_EQ(GdsAllianceWarSetting::SelectForKingdom("k2"), selected);  // no match keeps the slot
}

}  // namespace alliance_war_setting_test
