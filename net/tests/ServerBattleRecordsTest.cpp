/*
 * Checks how battle records are read from and written to JSON, and how the enemy set-up of a stage
 * is built from them. The log, replay, team and opponent records are tested on JSON alone, with
 * attention to key order, nulls and missing members. The set-up tests first load small game data
 * tables, because formations, stages and troops are looked up by id. A set-up can come from a list
 * of waves, from a stage's boss wave or from an opponent's team, and health is added to the wave
 * form afterwards. The coop stage joins these steps: it parses its stored texts on reading and
 * keeps the result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "base/Exceptions.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/GdsPendingRecords.h"
#include "net/records/ArenaPlayerDetailInfo.h"
#include "net/records/BattleLog.h"
#include "net/records/GveStageData.h"
#include "net/records/RecordJson.h"
#include "net/records/StageEnemyInfo.h"
#include "net/records/TeamData.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/StageRows.h"
#include "testsupport/TableFetchers.h"

using Json = nlohmann::ordered_json;

TEST(BattleLogTest, KeysAreTheFieldNamesInOrderAndNullsSurviveARoundTrip) {
    BattleLog log;
    log.Log = "1@2#3";
    log.UseItems = {"potion", "bomb"};
    log.FightType = 3;
    log.HeroLeftHp = {HpInfo{"", 900, 450}};
    // One wave with two slots, the second empty. An empty slot has to be written as null, since
    // leaving it out would shift the slots after it.
    log.EnemyLeftHp = {{HpInfo{"", 100, 0}, std::nullopt}};
    // Inserted as m2 then m1, against alphabetical order, so that a sorting map would fail the
    // dump below.
    log.DefeatEnemyInfos.insert_or_assign("m2", 1);
    log.DefeatEnemyInfos.insert_or_assign("m1", 3);
    log.ArenaPlayer = std::make_shared<ArenaPlayerDetailInfo>();
    log.ArenaPlayer->AllianceName = "north";
    log.PlayerInfoDic.insert_or_assign("me", PlayerBaseInfo{"me", "Ann", "", "a1", 30, true});
    log.PlayerInfoDic.insert_or_assign("them", PlayerBaseInfo{"them", "Bo", "north", "a2", 31, false});

    Json json = log;
    std::vector<std::string> keys;
    for (auto it = json.begin(); it != json.end(); ++it) keys.push_back(it.key());
    // Compares the complete list, so a missing, extra or moved key fails. A new field in the
    // record has to be added here at the place where it is written.
    EXPECT_EQ(keys, (std::vector<std::string>{"GemNum",
                                              "Log",
                                              "UseItems",
                                              "Version",
                                              "FightType",
                                              "StageId",
                                              "ModesDataId",
                                              "BattleViewId",
                                              "Step",
                                              "MaxCombo",
                                              "TotalEliminateChessNum",
                                              "TotalFightTime",
                                              "ReviveTimes",
                                              "HeroLeftHp",
                                              "EnemyLeftHp",
                                              "DefeatEnemies",
                                              "DefeatEnemyInfos",
                                              "IsAutoFight",
                                              "SummonMinionNum",
                                              "Star",
                                              "QuestSetId",
                                              "QuestProvinceEnum",
                                              "OpArea",
                                              "GenerateEnemies",
                                              "TitanLeftHp",
                                              "TitanDamage",
                                              "ArenaPlayer",
                                              "ArenaIsWin",
                                              "ChallengeEventId",
                                              "IsWin",
                                              "RemainHp",
                                              "OriginalHp",
                                              "GveId",
                                              "GvgId",
                                              "SpQuestSetId",
                                              "AttackerId",
                                              "PlayerInfoDic",
                                              "TrainTowerLevel",
                                              "EventTowerLevel"}));
    EXPECT_TRUE(json.at("DefeatEnemies").is_null());
    EXPECT_EQ(json.at("EnemyLeftHp").dump(), R"([[{"Index":"","MaxHp":100,"CurrentHp":0},null]])");
    EXPECT_EQ(json.at("DefeatEnemyInfos").dump(), R"({"m2":1,"m1":3})") << "map order is kept";
    EXPECT_EQ(json.at("PlayerInfoDic").at("me").dump(),
              R"({"Id":"me","Name":"Ann","AllianceName":"","Avatar":"a1","Level":30,"EquipmentSlotLock":true})");
    // The nested opponent keeps its own snake_case keys, although the log around it uses the field
    // names.
    EXPECT_EQ(json.at("ArenaPlayer").at("alliance_name"), "north");

    // The record is written a second time instead of being compared field by field: a value set
    // above that the reader loses shows up as a difference in the JSON.
    auto back = Json::parse(json.dump()).get<BattleLog>();
    EXPECT_EQ(Json(back), json);
    EXPECT_FALSE(back.EnemyLeftHp[0][1]) << "an empty slot stays empty";
    EXPECT_EQ(back.PlayerInfoDic.size(), 2u);
    // Reading an object without any keys is allowed and leaves the defaults, here a null opponent.
    EXPECT_EQ(Json::object().get<BattleLog>().ArenaPlayer, nullptr);

    // The one map keyed by element, when a report carries it.
    auto defeated = Json::parse(R"({"DefeatEnemies": {"3": 2, "5": 1}})").get<BattleLog>().DefeatEnemies;
    ASSERT_TRUE(defeated);
    // Elements are keyed by their number as text, so "3" becomes Red with a count of 2. The next
    // test line shows that "3" also stays in front of "5".
    EXPECT_EQ(*defeated->get(ElementEnum::Red), 2);
    EXPECT_EQ(defeated->front().first, ElementEnum::Red);
    // The element's name is not accepted in place of its number.
    EXPECT_THROW(Json::parse(R"({"DefeatEnemies": {"red": 2}})").get<BattleLog>(), FormatException);
    EXPECT_ANY_THROW(Json::parse(R"({"DefeatEnemyInfos": [1]})").get<BattleLog>()) << "a map must be an object";
}

// The outer record uses snake_case keys and the report inside `log` uses field names, so the two
// readers must not be mixed up.
TEST(BattleLogTest, ReplayLogNestsTheReportUnderLog) {
    auto replay = Json::parse(R"({"id": "r1", "log": {"StageId": "s9", "IsWin": true}, "owner_player_id": "p1",
        "enemy_player_id": "p2", "happen_time": 1700000000123, "flag": -1})")
                      .get<BattleReplayLog>();
    ASSERT_NE(replay.BattleLog, nullptr);
    EXPECT_EQ(replay.BattleLog->StageId, "s9");
    EXPECT_TRUE(replay.BattleLog->IsWin);
    // 1700000000123 is far above the 32-bit limit of 2147483647, so a narrower field would cut it.
    EXPECT_EQ(replay.HappenTime, 1700000000123) << "64-bit time";
    EXPECT_EQ(replay.Flag, -1);
    Json json = replay;
    EXPECT_EQ(json.at("log").at("StageId"), "s9");
    // A replay without a report still writes the `log` key, with null as its value.
    EXPECT_TRUE(Json(BattleReplayLog()).at("log").is_null());
}

TEST(TeamDataTest, KeysMapsAndClear) {
    // Slot 1 is listed before slot 0 to tell the server's order from a sorted one. Hero slot 0
    // holds an empty id, which has to survive as an entry instead of being dropped.
    auto team = Json::parse(R"({"id": "0", "name": "Team 1", "troops": {"1": "t9", "0": "t8"},
        "heroes": {"1": "h9", "0": ""}, "items": {"0": "potion"}, "item_num": {"0": 3}, "formation": "f1"})")
                    .get<TeamData>();
    EXPECT_EQ(team.Heroes.front().first, "1") << "slots keep the server's order";
    EXPECT_EQ(*team.ItemNum.get("0"), 3);
    EXPECT_EQ(Json(team).dump(), R"({"id":"0","name":"Team 1","troops":{"1":"t9","0":"t8"},"heroes":{"1":"h9",)"
                                 R"("0":""},"items":{"0":"potion"},"item_num":{"0":3},"formation":"f1"})");
    // Clearing empties the four slot maps but keeps the id, the name and the formation.
    team.ClearTeam();
    EXPECT_TRUE(team.Heroes.empty() && team.Troops.empty() && team.Items.empty() && team.ItemNum.empty());
    EXPECT_EQ(team.Id, "0");
    EXPECT_EQ(team.TeamName, "Team 1");
    EXPECT_EQ(team.Formation, "f1");
}

namespace {

// The boss entry lists two monsters, titan and spare, so the boss test can show that one of them
// is taken. `maxWave` is the number of waves the stage announces.
Json BattleViewRow(const std::string& id, int32_t maxWave) {
    return testsupport::BattleViewRow(id, maxWave, Json::array(), Json::array(),
                                      {{"formation", "fBoss"}, {"enemy_id", {"titan", "spare"}}, {"weight", 1}});
}

Json FormationRow(const std::string& id) {
    return Json{{"id", id}, {"name", id}, {"pos_list", {"p0", "p1"}}, {"pos_dic", Json::object()}};
}

}  // namespace

// Loads the tables that the set-ups look into. `fetchers_` is declared before `loader_`, which is
// built over it, so it is destroyed after it.
class StageEnemyInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Three known formations. The id f404 used by the tests is left out on purpose.
        fetchers_.SetJson(
            "EnemyFormation",
            Json{{"f1", FormationRow("f1")}, {"f2", FormationRow("f2")}, {"fBoss", FormationRow("fBoss")}}.dump());
        // titan_stage leads to a view with one wave and long_stage to one with three, which
        // decides whether the boss form is accepted.
        fetchers_.SetJson("Stage", Json{{"titan_stage", testsupport::StageRow("titan_stage", "bv1")},
                                        {"long_stage", testsupport::StageRow("long_stage", "bv3")}}
                                       .dump());
        fetchers_.SetJson("BattleView",
                          Json{{"bv1", BattleViewRow("bv1", 1)}, {"bv3", BattleViewRow("bv3", 3)}}.dump());
        // The boss range of 70 to 80 is the source of level 70 in the boss test: the lower end is
        // taken.
        fetchers_.SetJson("StageModesData", R"({"mode0": {"id": "mode0", "name": "easy", "mode_name": "normal",
            "enemy_lv_range": [3, 5], "boss_lv_range": [70, 80], "enemy_skill_lv": 2, "monster_buff": [],
            "elite_monster_buff": [], "boss_buff": [], "ab_group": {}, "stars_config": []}})");
        fetchers_.SetJson("Troop", R"({"t1": {"id": "t1", "name": "archers", "attributes": "", "avatar": "",
            "display_name": "", "element": 1, "portrait": "", "star": 3, "in_bag": 1, "description": ""}})");
        loader_ = std::make_unique<testsupport::GameDataLoader>(fetchers_);
        loader_->Load(testsupport::GameDataMode::Json);
    }

    testsupport::TableFetchers fetchers_;
    std::unique_ptr<testsupport::GameDataLoader> loader_;
};

// A wave is an array of formation id, monster ids, levels, equipment suits and talents, and the
// last two may be absent. Suits are given per monster, each piece as id, level and a list of
// buffs. In the first wave m1 wears a sword of level 5 with crit 40 and atk 7, while m2 wears
// nothing.
TEST_F(StageEnemyInfoTest, WaveFormReadsSuitsAndTalentsWhereGiven) {
    auto waves = Json::parse(R"([
        ["f1", ["m1", "m2"], [10, 12], [[["sword", 5, [["crit", 40], ["atk", 7]]]], []], ["01", "2"]],
        ["f2", ["m3"], [20]],
        ["f1", ["m4"], [30], "no suits", 7]
    ])");
    StageEnemyInfo info(waves);
    EXPECT_EQ(info.WaveCount, 3);
    // The source is kept as JSON text; it is parsed again so that spacing does not matter.
    EXPECT_EQ(Json::parse(info.OriginalEnemyInfo), waves);
    ASSERT_EQ(info.WaveFormationInfo.size(), 3u);
    EXPECT_EQ(info.WaveFormationInfo[1]->Id, "f2");
    EXPECT_EQ(info.WaveEnemyId, (std::vector<std::vector<std::string>>{{"m1", "m2"}, {"m3"}, {"m4"}}));
    EXPECT_EQ(info.WaveEnemyLevel, (std::vector<std::vector<int32_t>>{{10, 12}, {20}, {30}}));

    using S = StageEnemyInfo;
    std::vector<std::vector<S::EquipSuit>> suits{
        {S::EquipSuit{{S::Equip{"sword", 5, {S::BuffTuple{"crit", 40}, S::BuffTuple{"atk", 7}}}}}, S::EquipSuit{}},
        {},
        {}};
    // Waves without suits or talents still get an empty entry, so the same index means the same
    // wave in each of these lists.
    EXPECT_EQ(info.WaveEquipSuits, suits) << "a three-element wave and a wave whose suits are not a list have none";
    EXPECT_EQ(info.WaveTalentInfo, (std::vector<std::vector<std::string>>{{"01", "2"}, {}, {}}));
    EXPECT_TRUE(info.EnemyRemainHp.empty());
    EXPECT_EQ(info.TitanLeftHp, 0);
    EXPECT_TRUE(info.ArenaTargetHeroInfos.empty());
}

TEST_F(StageEnemyInfoTest, WaveFormStopsAtTheFirstWaveThatIsNoArrayAndRefusesBrokenWaves) {
    // The text "end" stops the reading, so the valid f2 wave after it is ignored. The count
    // becomes 1, not 3 or 2, and the per-wave lists have that same length.
    StageEnemyInfo stopped(Json::parse(R"([["f1", ["m1"], [1]], "end", ["f2", ["m2"], [2]]])"));
    EXPECT_EQ(stopped.WaveCount, 1) << "the count matches the waves read";
    EXPECT_EQ(stopped.WaveEnemyId.size(), 1u);
    EXPECT_EQ(stopped.WaveTalentInfo.size(), 1u);

    // Null is accepted as no waves and leaves the original text empty, whereas an object at the
    // top level is refused.
    StageEnemyInfo none(Json(nullptr));
    EXPECT_EQ(none.WaveCount, 0);
    EXPECT_TRUE(none.OriginalEnemyInfo.empty());
    EXPECT_TRUE(none.EnemyTotalHp.empty());

    EXPECT_THROW(StageEnemyInfo(Json::parse(R"({"waves": []})")), ArgumentException);
    // Two monsters with one level: the lists are paired by position, so unequal lengths are
    // refused.
    EXPECT_THROW(StageEnemyInfo(Json::parse(R"([["f1", ["m1", "m2"], [1]]])")), ArgumentException)
        << "every monster needs its level";
    EXPECT_ANY_THROW(StageEnemyInfo(Json::parse(R"([["f1", ["m1"]]])"))) << "the level list is not optional";
    // Written as try and catch because the message is checked too: it must name the id that was
    // not found. Another exception type is not caught here and fails the test.
    try {
        StageEnemyInfo(Json::parse(R"([["f404", [], []]])"));
        ADD_FAILURE() << "unknown formation accepted";
    } catch (const KeyNotFoundException& e) {
        EXPECT_STREQ(e.what(), "not found data with Id:f404");
    }
}

TEST_F(StageEnemyInfoTest, WaveHealthFillsUpToTheWaveCount) {
    StageEnemyInfo info(Json::parse(R"([["f1", ["m1", "m2"], [1, 1]], ["f2", ["m3"], [2]]])"));
    // Each health wave is the formation id followed by one number per monster. The set-up has two
    // waves, so the third entry, `extra`, is ignored.
    info.SetEnemyTotalHp(Json::parse(R"([["f1", [500, 600]], ["f2", [900]], ["extra", [1]]])"));
    EXPECT_EQ(info.EnemyTotalHp, (std::vector<std::vector<int32_t>>{{500, 600}, {900}}));
    // One wave is given where the set-up has two, so the list ends up shorter than the wave count.
    // Code that indexes it by wave must check its size.
    info.SetEnemyRemainHp(Json::parse(R"([["f1", [10, 0]]])"));
    EXPECT_EQ(info.EnemyRemainHp, (std::vector<std::vector<int32_t>>{{10, 0}})) << "stops at a missing wave";
    info.SetEnemyRemainHp(Json(nullptr));
    EXPECT_EQ(info.EnemyRemainHp.size(), 1u) << "null changes nothing";
    // The first entry is a number, so reading stops before f2. The earlier 10 and 0 are gone as
    // well: any value but null replaces the list, while null leaves it alone.
    info.SetEnemyRemainHp(Json::parse(R"([7, ["f2", [5]]])"));
    EXPECT_TRUE(info.EnemyRemainHp.empty()) << "replaced, and stopped at a wave that is no array";
}

TEST_F(StageEnemyInfoTest, BossFormIsTheBossWaveAtTheFirstModesBossLevel) {
    // The path is titan_stage to view bv1, to its boss entry with formation fBoss, and to titan as
    // the sole monster. The second argument is the titan's remaining health, which is stored apart
    // from the per-wave health lists.
    StageEnemyInfo boss("titan_stage", 123456);
    EXPECT_EQ(boss.WaveCount, 1);
    ASSERT_EQ(boss.WaveFormationInfo.size(), 1u);
    EXPECT_EQ(boss.WaveFormationInfo[0]->Id, "fBoss");
    EXPECT_EQ(boss.WaveEnemyId, (std::vector<std::vector<std::string>>{{"titan"}}));
    EXPECT_EQ(boss.WaveEnemyLevel, (std::vector<std::vector<int32_t>>{{70}}));
    // The boss wave carries no equipment or talents but still has its empty entries, as in the
    // wave form.
    EXPECT_EQ(boss.WaveEquipSuits.size(), 1u);
    EXPECT_TRUE(boss.WaveEquipSuits[0].empty());
    EXPECT_EQ(boss.WaveTalentInfo.size(), 1u);
    EXPECT_EQ(boss.TitanLeftHp, 123456);

    // The boss form always fills one wave, so a view that announces three contradicts it and is
    // refused.
    EXPECT_THROW(StageEnemyInfo("long_stage", 1), ArgumentException) << "one wave filled, three announced";
    EXPECT_THROW(StageEnemyInfo("nowhere", 1), KeyNotFoundException);
}

namespace {

// Builds an opponent whose one team sits under `teamKey`, so a test can choose the team number.
// Heroes occupy positions 0 and 2, troops 0 and 4, which leaves gaps. Two pieces belong to hero_a,
// with eq_2 listed before eq_1, and a third belongs to another hero.
ArenaPlayerDetailInfo Opponent(const std::string& teamKey) {
    Json team = Json::parse(R"({"id": "tm", "formation": "f2",
        "heroes": {"0": {"base_id": "H1", "id": "hero_a", "level": 50, "left_hp": 7},
                   "2": {"base_id": "H2", "id": "hero_b", "level": 40}},
        "troops": {"0": {"base_id": "t1", "level": 4}, "4": {"base_id": "t1", "level": 9}},
        "equipments": {"eq_2": {"id": "eq_2", "base_id": "helm", "hero_id": "hero_a", "level": 3,
                                "enchants": {"2": {"base_id": "crit", "percentage": 40},
                                             "0": {"base_id": "atk", "percentage": 9}}},
                       "eq_1": {"id": "eq_1", "base_id": "sword", "hero_id": "hero_a", "level": 8},
                       "eq_3": {"id": "eq_3", "base_id": "boots", "hero_id": "someone_else", "level": 1}}})");
    Json detail{{"brief_info", {{"player_id", "p2"}, {"equip_slots_lock", true}}},
                {"alliance_name", "north"},
                {"teams", {{teamKey, team}}},
                {"left_hp", {{"0", 300}}}};
    return detail.get<ArenaPlayerDetailInfo>();
}

}  // namespace

TEST_F(StageEnemyInfoTest, OpponentFormTakesTeamZeroOneOrThreeWithWornEquipmentAndCarriedHealth) {
    ArenaPlayerDetailInfo opponent = Opponent("3");
    ASSERT_TRUE(opponent.PlayerBriefInfo);
    EXPECT_TRUE(opponent.PlayerBriefInfo->EquipSlotLock);

    StageEnemyInfo info("long_stage", opponent);
    // The count is taken from the battle view even though one formation is filled and the wave
    // lists stay empty. Code must not use it as the length of those lists for an opponent.
    EXPECT_EQ(info.WaveCount, 3) << "the battle view's wave count";
    ASSERT_EQ(info.WaveFormationInfo.size(), 1u);
    EXPECT_EQ(info.WaveFormationInfo[0]->Id, "f2") << "the team's own formation";
    EXPECT_TRUE(info.WaveEnemyId.empty());
    // Both lists have five places, one per position. A position without a hero or troop holds
    // null, so the index remains the position.
    ASSERT_EQ(info.ArenaTargetHeroInfos.size(), 5u);
    ASSERT_EQ(info.ArenaTargetTroopInfos.size(), 5u);

    const auto& first = info.ArenaTargetHeroInfos[0];
    ASSERT_NE(first, nullptr);
    // The hero's own record says 7, but the opponent's `left_hp` map gives 300 for position 0, and
    // the map wins.
    EXPECT_EQ(first->LeftHp, 300);
    ASSERT_TRUE(first->EquipmentInfos);
    ASSERT_EQ(first->EquipmentInfos->size(), 2u) << "only the pieces this hero wears";
    const EquipmentInfo& helm = (*first->EquipmentInfos)[0];
    EXPECT_EQ(helm.Id, "eq_2") << "in the team's map order";
    EXPECT_EQ(helm.Level, 3);
    // Keys and enchants are parallel lists in the order sent: slot 2 belongs to crit 40 and slot 0
    // to atk 9. Sorting one without the other would break the pairing.
    EXPECT_EQ(helm.EnchantKeys, (std::vector<int32_t>{2, 0}));
    EXPECT_EQ(helm.Enchants, (std::vector{EquipmentBuffData("crit", 40), EquipmentBuffData("atk", 9)}));
    EXPECT_TRUE((*first->EquipmentInfos)[1].Enchants.empty());

    EXPECT_EQ(info.ArenaTargetHeroInfos[1], nullptr);
    ASSERT_NE(info.ArenaTargetHeroInfos[2], nullptr);
    EXPECT_EQ(info.ArenaTargetHeroInfos[2]->LeftHp, 0) << "no health carried for the position";
    EXPECT_TRUE(info.ArenaTargetHeroInfos[2]->EquipmentInfos->empty());
    // Compares pointers: the set-up and the opponent record hold the same hero object, so a change
    // through one is seen through the other.
    EXPECT_EQ(info.ArenaTargetHeroInfos[2], opponent.Teams.get("3")->Heroes.at("2")) << "shared, not copied";
    ASSERT_NE(info.ArenaTargetTroopInfos[4], nullptr);
    EXPECT_EQ(info.ArenaTargetTroopInfos[4]->Level, 9);
    EXPECT_EQ(info.ArenaTargetTroopInfos[4]->GdsTroop->Name, "archers");
    EXPECT_EQ(info.ArenaTargetTroopInfos[3], nullptr);

    // A team under key 2 is not used. The lists are then empty rather than five nulls, and the
    // formation falls back to the battle view's fBoss.
    StageEnemyInfo other("long_stage", Opponent("2"));
    EXPECT_TRUE(other.ArenaTargetHeroInfos.empty()) << "team 2 is not a fighting team";
    EXPECT_TRUE(other.ArenaTargetTroopInfos.empty());
    EXPECT_EQ(other.WaveFormationInfo[0]->Id, "fBoss");

    // An unknown formation of an opponent falls back to the view's boss formation, unlike the wave
    // form, which throws for the same id.
    ArenaPlayerDetailInfo unknownFormation = Opponent("0");
    unknownFormation.Teams.get("0")->formation = "f404";
    EXPECT_EQ(StageEnemyInfo("long_stage", unknownFormation).WaveFormationInfo[0]->Id, "fBoss");
    EXPECT_EQ(StageEnemyInfo::KeyList.size(), 5u);
}

// A null hero or piece remains in its map as a null pointer, so code walking these maps has to
// check each value. The record is read without any game data loaded.
TEST(ArenaPlayerDetailInfoTest, TeamEquipmentReadsAsEquipmentRecords) {
    Json detail = Json::parse(R"({"brief_info": null, "alliance_name": "", "teams": {"1": {"id": "x",
        "heroes": {"0": null}, "troops": {}, "equipments": {"e": {"id": "e", "base_id": "ring", "hero_id": "h",
        "level": 4, "enchants": {"3": {"base_id": "crit", "percentage": 5}}, "lock": true}, "gone": null},
        "formation": ""}}, "left_hp": {}})");
    auto info = detail.get<ArenaPlayerDetailInfo>();
    EXPECT_EQ(info.PlayerBriefInfo, nullptr);
    const ArenaPlayerTeam& team = *info.Teams.get("1");
    EXPECT_EQ(team.Heroes.at("0"), nullptr);
    const auto& ring = team.Equipments.at("e");
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(std::make_tuple(ring->BaseId, ring->HeroId, ring->Level, ring->LockStatus),
              std::make_tuple(std::string("ring"), std::string("h"), 4, true));
    EXPECT_EQ(ring->Enchants->get(3)->Percentage, 5);
    EXPECT_EQ(team.Equipments.at("gone"), nullptr);

    // `countervail_rate` was not in the input, yet it is written as 0, so the output is fuller
    // than the source. The stable comparison is therefore between two written forms, not with the
    // original text.
    Json written = info;
    EXPECT_EQ(written.at("teams").at("1").at("equipments").at("e").at("countervail_rate"), 0)
        << "written in the equipment record's form";
    EXPECT_EQ(Json(written.get<ArenaPlayerDetailInfo>()), written) << "and read back unchanged";

    // The result holds id, base id, level, buffs and slot keys. The null piece `gone` in the same
    // map is passed over.
    EXPECT_EQ(team.EquipmentFor("h"), (std::vector{EquipmentInfo{"e", "ring", 4, {{"crit", 5}}, {3}}}));
    EXPECT_TRUE(team.EquipmentFor("nobody").empty());
    ArenaPlayerTeam unworn;
    // The hero id is left unset. Asking for an empty id must still find nothing, or pieces in the
    // bag would count as worn.
    auto bagged = std::make_shared<EquipmentData>();
    bagged->BaseId = "ring";
    unworn.Equipments.insert_or_assign("u", bagged);
    EXPECT_TRUE(unworn.EquipmentFor("").empty()) << "an unworn piece belongs to no hero";
    EXPECT_THROW(Json::parse(R"({"equipments": {"e": {"enchants": {"slot": {}}}}})").get<ArenaPlayerTeam>(),
                 record_json::JsonReadError)
        << "an enchant slot is a number";
}

TEST_F(StageEnemyInfoTest, CoopStageKeepsItsSetUpUntilTheMonsterTextChanges) {
    // The three wave texts are JSON inside JSON strings, so they are parsed in a second step when
    // the set-up is read, not when the stage is.
    GveStageData stage = Json::parse(R"({"id": "g1", "status": 3, "hp_percent": 40,
        "monsters": "[[\"f1\", [\"m1\", \"m2\"], [3, 4]], [\"f2\", [\"m3\"], [5]]]",
        "monster_hps": "[[\"f1\", [10, 0]], [\"f2\", [7]]]",
        "total_monster_hps": "[[\"f1\", [50, 60]], [\"f2\", [70]]]"})")
                             .get<GveStageData>();
    // This read builds the set-up and then applies both health texts to it, which is why the two
    // waves already carry 10, 0 and 7 remaining out of 50, 60 and 70.
    auto first = stage.StageEnemyInfo();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->WaveCount, 2);
    EXPECT_EQ(first->WaveEnemyId, (std::vector<std::vector<std::string>>{{"m1", "m2"}, {"m3"}}));
    EXPECT_EQ(first->EnemyRemainHp, (std::vector<std::vector<int32_t>>{{10, 0}, {7}}));
    EXPECT_EQ(first->EnemyTotalHp, (std::vector<std::vector<int32_t>>{{50, 60}, {70}}));
    // Compares pointers, so it proves that the kept object is returned and not an equal new one.
    EXPECT_EQ(stage.StageEnemyInfo(), first) << "the same set-up on every read";

    stage.MonstersHpsStr = "[]";
    // The kept set-up still shows the old health; a new health text takes effect when a changed
    // monster text causes a rebuild.
    EXPECT_EQ(stage.StageEnemyInfo(), first) << "a change of the health texts alone keeps it";
    stage.MonstersStr = R"([["f2", ["m9"], [8]]])";
    auto second = stage.StageEnemyInfo();
    // The new monster text gives a new object, and the rebuild now also picks up the "[]" health
    // text, so no remaining health is listed. Pointers taken earlier still show the old waves.
    EXPECT_NE(second, first);
    EXPECT_EQ(second->WaveEnemyId, (std::vector<std::vector<std::string>>{{"m9"}}));
    EXPECT_TRUE(second->EnemyRemainHp.empty());
    EXPECT_EQ(stage.StageEnemyInfo(), second);

    stage.MonstersStr.clear();
    EXPECT_EQ(stage.StageEnemyInfo(), second) << "an update without the text keeps the set-up";

    // Starts from status 3 and 40 percent, so both values have to change.
    stage.Revive();
    EXPECT_EQ(stage.GveStageStatus, GveStageStatus::Free);
    EXPECT_EQ(stage.HpPercent, 100);

    // A stage that never had a monster text still returns an object, with no waves. Unlike the
    // cleared text above, there is no earlier set-up to keep, and the text arriving later leads to
    // a rebuild.
    GveStageData late;
    EXPECT_EQ(late.StageEnemyInfo()->WaveCount, 0) << "no monster text: no waves";
    late.MonstersStr = R"([["f1", ["m1"], [1]]])";
    EXPECT_EQ(late.StageEnemyInfo()->WaveCount, 1) << "built again once the text arrives";
    GveStageData broken;
    // Assigning broken text raises nothing; the exception comes from the first read of the set-up,
    // so callers of that getter have to expect it.
    broken.MonstersStr = "[[";
    EXPECT_THROW(broken.StageEnemyInfo(), FormatException);
}
