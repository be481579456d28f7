/*
 * Fills the static tables of GdsManager with a small campaign and checks the queries that walk
 * from season to province to stage. JsonTable and BinaryTable put a dictionary into a GdsManager
 * slot together with a loader that answers within the call, so a query can follow at once. The
 * slots are shared by the whole process: the fixture resets them before and after its tests, and a
 * test that needs other data replaces a slot before it queries. The last two tests fill no tables
 * and check static helpers of GdsStage on values they build themselves.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gamedata/readers/BattleSettingLayouts.h"
#include "gamedata/readers/SkillRecordLayouts.h"
#include "gamedata/readers/TableWriter.h"
#include "gamedata/records/campaign/GdsProvince.h"
#include "gamedata/records/campaign/GdsSeason.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/records/campaign/GdsStageModesData.h"
#include "gamedata/skills/GdsBattleBuff.h"
#include "gamedata/store/GdsManager.h"

namespace campaign_queries_test {

using Json = nlohmann::ordered_json;

namespace {

// Serves one table's text or bytes at once.
template <class T>
void JsonTable(std::unique_ptr<GdsDataDictionary<T>>& slot, const std::string& name, Json rows) {
    // The object's keys become the row ids, and a row without a name gets its id as name, which
    // keeps the rows in the tests short. rows is a copy, so the caller's object is not changed.
    for (auto& [id, row] : rows.items()) {
        row["id"] = id;
        if (!row.contains("name")) row["name"] = id;
    }
    // The rows go back to text because the dictionary takes its input as text. The loader captures
    // a copy of that text, since this local is gone by the time a later load could ask for it.
    std::string text = rows.dump();
    // Assigning the slot destroys the dictionary it held, which is how a test swaps out a table
    // that SetUp filled.
    slot = std::make_unique<GdsDataDictionary<T>>(
        name, nullptr, [text](const std::string&, GdsTextCallback done) { done(text); },
        [](const Json& row) { return std::make_shared<T>(row); });
}

template <class T>
void BinaryTable(std::unique_ptr<GdsDataDictionary<T>>& slot, const std::string& name,
                 const std::vector<std::shared_ptr<T>>& records) {
    // Each record is serialized on its own and stored under its Id, so no element of records may
    // be null and Id must be set beforehand. Null entries inside a record, such as an enemy, are a
    // different matter and are written as part of it.
    std::vector<std::pair<std::string, std::vector<uint8_t>>> entries;
    for (const auto& record : records) entries.emplace_back(record->Id, TableWriter().Write(record).Take());
    auto bytes = TableWriter::TableFile(entries);
    slot = std::make_unique<GdsDataDictionary<T>>(name,
                                                  [bytes](const std::string&, GdsBinaryCallback done) { done(bytes); });
}

// modes sets how many modes the stage offers: 2 gives the ids m0 and m1, so mode indexes 0 and 1
// exist and 2 does not. The fixture has no table for these ids; the queries tested here depend on
// how many there are.
Json StageRow(const std::string& battleView, int32_t modes) {
    Json row = Json::parse(R"({"display_name": "d", "fight_cost": [], "loot_cost": [], "yield_shown": [],
        "pawn_change_rules": [], "pawn_change_rules_display": {"description": "", "pawn_display": []}})");
    row["battle_view"] = battleView;
    row["modes_data"] = Json::array();
    for (int32_t m = 0; m < modes; ++m) row["modes_data"].push_back("m" + std::to_string(m));
    return row;
}

// The daily quest keys are there only because a province row without them does not build.
Json ProvinceRow(std::vector<std::string> stages) {
    Json row = Json::parse(R"({"daily_quest_unlock_level": [], "daily_quest_icon_paths": [],
        "daily_quest_element_color": "0"})");
    row["stages"] = stages;
    return row;
}

std::shared_ptr<GdsBattleView> Layout(const std::string& id, std::vector<std::shared_ptr<StageEnemy>> enemies) {
    auto view = std::make_shared<GdsBattleView>();
    view->Id = id;
    view->Enemies = std::move(enemies);
    return view;
}

std::shared_ptr<StageEnemy> Enemy(const std::string& monster) {
    auto enemy = std::make_shared<StageEnemy>();
    enemy->Monster = monster;
    enemy->Odds = 1;
    return enemy;
}

std::shared_ptr<GdsBattleBuff> Buff(const std::string& id, int32_t turns) {
    auto buff = std::make_shared<GdsBattleBuff>();
    buff->Id = id;
    buff->Turns = turns;
    return buff;
}

// Season 1: provinces p1 (stages s11 s12 s13) and p2 (s21); season 2: q1 (s31). s11 offers two modes, the
// others three. Season 1 confines Hard to p1. s12's layout holds a null enemy.
class CampaignQueries : public ::testing::Test {
protected:
    // Resets first, so that tables left by an earlier test in the same process cannot answer a
    // query of this one.
    void SetUp() override {
        GdsManager::ResetStaticFields();
        Json seasons = Json::object();
        // Season ids are the season numbers as text, which is how a query for season 1 finds this
        // row.
        seasons["1"] = Json::parse(R"({"id": "1", "name": "one", "provinces": ["p1", "p2"],
            "multi_difficulty": [{"difficulty": 2, "furthest_province": "p1"}]})");
        // Lists a province that has no row, so position 2-2 exists in the season but leads to
        // nothing.
        seasons["2"] = Json::parse(R"({"id": "2", "name": "two", "provinces": ["q1", "missing"]})");
        JsonTable(GdsManager::IdSeasonDictionary, "Season", seasons);

        Json provinces = Json::object();
        provinces["p1"] = ProvinceRow({"s11", "s12", "s13"});
        provinces["p2"] = ProvinceRow({"s21"});
        // The second stage has no row in the stage table, the same kind of gap one level lower.
        provinces["q1"] = ProvinceRow({"s31", "nowhere"});
        // This province and the next belong to no season, so the position queries never reach
        // them. Both list t3, and the order in which they are added decides which one is found
        // first.
        provinces["ten"] = ProvinceRow({"t1", "t2", "t3", "t4", "t5", "t6", "t7", "t8", "t9", "t10"});
        provinces["again"] = ProvinceRow({"t3"});
        JsonTable(GdsManager::IdProvinceDictionary, "Province", provinces);

        Json stages = Json::object();
        stages["s11"] = StageRow("bv", 2);
        stages["s12"] = StageRow("bv_null_enemy", 3);
        stages["s13"] = StageRow("bv_empty", 3);
        stages["s21"] = StageRow("bv", 3);
        stages["s31"] = StageRow("bv", 3);
        // A stage whose battle view is in no table. No province lists it here, so it stays out of
        // the way until a test puts it into one.
        stages["broken"] = StageRow("bv_unknown", 3);
        JsonTable(GdsManager::IdStageDictionary, "Stage", stages);

        // One layout for each outcome of the enemy check: a real enemy, a list with a null in it,
        // and an empty list.
        BinaryTable(GdsManager::IdBattleViewDictionary, "BattleView",
                    std::vector<std::shared_ptr<GdsBattleView>>{
                        Layout("bv", std::vector<std::shared_ptr<StageEnemy>>{Enemy("m1")}),
                        Layout("bv_null_enemy", std::vector<std::shared_ptr<StageEnemy>>{Enemy("m1"), nullptr}),
                        Layout("bv_empty", std::vector<std::shared_ptr<StageEnemy>>{})});
        BinaryTable(GdsManager::IdBattleBuffDictionary, "BattleBuff",
                    std::vector<std::shared_ptr<GdsBattleBuff>>{Buff("b1", 2), Buff("b2", 5)});
    }
    void TearDown() override { GdsManager::ResetStaticFields(); }

    // Passes a progress list with one stage in it, so that the query moves on from the given
    // position instead of answering with the very first one. The list is a local, and the query
    // needs it only during the call.
    static std::optional<SeasonProvinceStageInfo> Next(SeasonProvinceStageInfo from, int32_t mode) {
        std::vector<std::string> progress{"s11"};
        return GdsStage::GetNextSeasonProvinceStageInfo(from, &progress, mode);
    }
};

using Position = std::optional<SeasonProvinceStageInfo>;
// Returns the optional type of the queries, so a position and nullopt can stand in the same column
// of a case table.
Position At(int32_t season, int32_t province, int32_t stage) {
    return SeasonProvinceStageInfo{season, province, stage};
}

}  // namespace

TEST_F(CampaignQueries, StageByPosition) {
    // Season 1, province 1 is p1, and its second stage is s12. A lookup by position returns the
    // stage even though its layout makes it unplayable.
    EXPECT_EQ(GdsStage::GetGdsStage(1, 1, 2)->BattleView, "bv_null_enemy");
    EXPECT_EQ(GdsStage::GetGdsStage(2, 1, 1)->Id, "s31");
    EXPECT_EQ(GdsStage::GetGdsStage("s21")->Id, "s21");
    EXPECT_EQ(GdsStage::GetGdsStage("nope"), nullptr);
    // 1-1-4 is one past the three stages of p1; 2-2-1 reaches the province without a row and 2-1-2
    // the stage without one. All of them must give null and not throw.
    struct Case {
        int32_t season, province, stage;
    };
    // Unknown season, positions outside the lists, and ids a table lacks.
    for (const Case& c :
         std::vector<Case>{{1, 0, 1}, {1, 3, 1}, {1, 1, 0}, {1, 1, 4}, {3, 1, 1}, {2, 2, 1}, {2, 1, 2}}) {
        EXPECT_EQ(GdsStage::GetGdsStage(c.season, c.province, c.stage), nullptr)
            << c.season << "-" << c.province << "-" << c.stage;
    }
    EXPECT_EQ(GdsProvince::GetGdsProvince(1, 2)->Stages, (std::vector<std::string>{"s21"}));
    EXPECT_EQ(GdsProvince::GetGdsProvince(1, 3), nullptr);
    EXPECT_EQ(GdsProvince::GetGdsProvince(1, 0), nullptr);
    EXPECT_EQ(GdsProvince::GetGdsProvince(2, 2), nullptr);
    EXPECT_EQ(GdsProvince::GetGdsProvince(7, 1), nullptr);
}

TEST_F(CampaignQueries, NextPosition) {
    // No progress: the first position whatever is passed, when it offers the mode.
    std::vector<std::string> none;
    // An empty list and a null pointer both count as no progress, so the passed position 2-1-1 is
    // ignored.
    EXPECT_EQ(GdsStage::GetNextSeasonProvinceStageInfo(SeasonProvinceStageInfo{2, 1, 1}, &none, 1), At(1, 1, 1));
    EXPECT_EQ(GdsStage::GetNextSeasonProvinceStageInfo(SeasonProvinceStageInfo{2, 1, 1}, nullptr, 0), At(1, 1, 1));
    // Mode 2 on the two-mode first stage: none.
    EXPECT_EQ(GdsStage::GetNextSeasonProvinceStageInfo(SeasonProvinceStageInfo{}, nullptr, 2), std::nullopt);

    // The cases follow one search order: the next stage of the province, then stage 1 of the next
    // province, then the first position of the next season. From 1-1-1, s12 is refused and the
    // search goes to 1-2-1 without trying s13. The modes are indexes into the stage's modes, so -1
    // and 3 are refused at every step.
    struct Case {
        SeasonProvinceStageInfo from;
        int32_t mode;
        Position next;
    };
    for (const Case& c : std::vector<Case>{
             {{1, 1, 2}, 0, At(1, 1, 3)},   // an empty enemy list is playable
             {{1, 1, 1}, 0, At(1, 2, 1)},   // s12's layout holds a null enemy: on to the next province
             {{1, 1, 3}, 0, At(1, 2, 1)},   // last stage of a province: stage 1 of the next
             {{1, 2, 1}, 0, At(2, 1, 1)},   // end of a season: the next season
             {{2, 1, 1}, 0, std::nullopt},  // no season 3, and season 2's second province is missing
             {{1, 1, 2}, 3, std::nullopt},  // a mode no stage offers
             {{1, 1, 2}, 2, At(1, 1, 3)},   // Hard reaches p1 ...
             {{1, 1, 3}, 2, At(2, 1, 1)},   // ... but not p2: the next season's first stage
             {{1, 1, 3}, -1, std::nullopt},
         }) {
        EXPECT_EQ(Next(c.from, c.mode), c.next)
            << c.from.Season << "-" << c.from.Province << "-" << c.from.Stage << " mode " << c.mode;
    }
}

TEST_F(CampaignQueries, PlayabilityCheck) {
    // Despite its name, this query does not advance: it returns the position it was given if that
    // can be played in the mode, and nullopt otherwise.
    EXPECT_EQ(GdsStage::NextSeasonProvinceStageInfo(1, 1, 1, 1), At(1, 1, 1));
    // Hard is open in p1, but s11 offers only modes 0 and 1, so the stage itself is what refuses
    // mode 2.
    EXPECT_EQ(GdsStage::NextSeasonProvinceStageInfo(1, 1, 1, 2), std::nullopt);
    EXPECT_EQ(GdsStage::NextSeasonProvinceStageInfo(1, 2, 1, 2), std::nullopt);  // beyond the furthest province
    EXPECT_EQ(GdsStage::NextSeasonProvinceStageInfo(1, 2, 1, 1), At(1, 2, 1));   // Normal is not confined

    // A furthest province that the season does not list closes the mode in the whole season.
    Json seasons = Json::object();
    // The entry is for difficulty 1, Normal. Mode 0 has no entry, so the last check shows that the
    // other modes stay open.
    seasons["1"] = Json::parse(R"({"id": "1", "name": "one", "provinces": ["p1", "p2"],
        "multi_difficulty": [{"difficulty": 1, "furthest_province": "elsewhere"}]})");
    JsonTable(GdsManager::IdSeasonDictionary, "Season", seasons);
    EXPECT_EQ(GdsStage::NextSeasonProvinceStageInfo(1, 1, 1, 1), std::nullopt);
    EXPECT_EQ(GdsStage::NextSeasonProvinceStageInfo(1, 1, 1, 0), At(1, 1, 1));
}

// An unknown season, province or stage gives an empty answer, but a stage whose battle layout is
// unknown makes the query throw. Callers cannot treat the two alike.
TEST_F(CampaignQueries, UnknownBattleLayoutFailsTheQuery) {
    // Puts "broken" at position 1-1-1. Its stage row is found and offers mode 0, so the query gets
    // as far as looking up the layout.
    Json provinces = Json::object();
    provinces["p1"] = ProvinceRow({"broken"});
    provinces["p2"] = ProvinceRow({"s21"});
    JsonTable(GdsManager::IdProvinceDictionary, "Province", provinces);
    EXPECT_THROW(GdsStage::NextSeasonProvinceStageInfo(1, 1, 1, 0), KeyNotFoundException);
}

// t3 has no row in the stage table, so its place comes from the province lists alone: third of
// ten. Positions start at 1, which lets 0 of 0 stand for a stage that no province lists.
TEST_F(CampaignQueries, StageProgressWithinItsProvince) {
    EXPECT_EQ(GdsStage::GetStageUpInfoByStageId("t3"), StageUpInfo(3, 10));  // the first province listing it
    EXPECT_EQ(GdsStage::GetStageUpInfoByStageId("s13"), StageUpInfo(3, 3));
    EXPECT_EQ(GdsStage::GetStageUpInfoByStageId("unknown"), StageUpInfo(0, 0));
}

TEST_F(CampaignQueries, PremierBuffsAreBuiltOnceAndSkipUnknownIds) {
    // monster_buff lists b1, an unknown id, b2 and b1 again. The unknown id is dropped without
    // leaving a null, so the result is b1, b2, b1 with size 3, and later entries move up.
    Json row = Json::parse(R"({"id": "m0", "name": "n", "mode_name": "Easy", "enemy_lv_range": [1, 1],
        "boss_lv_range": [1, 1], "monster_buff": ["b1", "nope", "b2", "b1"], "elite_monster_buff": [],
        "boss_buff": ["b2"], "ab_group": {}, "stars_config": []})");
    GdsStageModesData modes(row);
    const auto& monster = modes.MonsterPremierBattleBuffs();
    ASSERT_EQ(monster.size(), 3u);
    EXPECT_EQ(monster[0]->Id, "b1");
    EXPECT_EQ(monster[1]->Turns, 5);
    // Compares pointers: both entries share one buff record and are not two equal copies.
    EXPECT_EQ(monster[2], monster[0]);  // a repeated id gives a repeated entry
    // The second call returns the very same list, which also means the reference taken above stays
    // valid across calls.
    EXPECT_EQ(&modes.MonsterPremierBattleBuffs(), &monster);
    EXPECT_TRUE(modes.ElitePremierBattleBuffs().empty());
    ASSERT_EQ(modes.BossPremierBattleBuffs().size(), 1u);
    EXPECT_EQ(modes.BossPremierBattleBuffs()[0]->Turns, 5);
}

// A resource without a drop kind of its own, such as Gem, maps to Unknown, just as None does.
TEST(GdsStageStatics, DropKindsOfResources) {
    struct Case {
        PlayerResourceEnum resource;
        DropItemEnum drop;
    };
    for (const Case& c : std::vector<Case>{{PlayerResourceEnum::Food, DropItemEnum::Food},
                                           {PlayerResourceEnum::Iron, DropItemEnum::Iron},
                                           {PlayerResourceEnum::Recruits, DropItemEnum::Recruits},
                                           {PlayerResourceEnum::Exp, DropItemEnum::Exp},
                                           {PlayerResourceEnum::ToadCoin, DropItemEnum::ToadCoin},
                                           {PlayerResourceEnum::Gem, DropItemEnum::Unknown},
                                           {PlayerResourceEnum::None, DropItemEnum::Unknown}}) {
        // Cast to int so that a failing case prints the number of its resource.
        EXPECT_EQ(GdsStage::GetDropItemEnumByResourceEnum(c.resource), c.drop) << static_cast<int>(c.resource);
    }
}

TEST(GdsStageStatics, SeparateMovesOnlyTheFirstItemOfTheResource) {
    // Three items in order: 100 food, 3 gems and 5 food. The second food entry is there to show
    // that the search stops at the first match.
    YieldResult result(R"([["u", ["p-food", 100]], ["u", ["p-gem", 3]], ["u", ["p-food", 5]]])");
    ASSERT_EQ(result.Items.size(), 3u);
    // Kept before the call because removing the first item shifts the others: the gem moves from
    // index 1 to index 0.
    auto gem = result.Items[1];
    std::vector<GdsStage::ResourceData> shown;
    // Changes both arguments: the 100 food leaves result and is appended to shown as a drop, and
    // the remaining items keep their order.
    GdsStage::SeparateResourceFromYieldResult(PlayerResourceEnum::Food, result, shown);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], GdsStage::ResourceData(DropItemEnum::Food, 100, false));
    ASSERT_EQ(result.Items.size(), 2u);
    EXPECT_EQ(result.Items[0], gem);
    EXPECT_EQ(result.Items[1]->Value, 5);
    // A resource the result lacks changes neither the result nor the list.
    GdsStage::SeparateResourceFromYieldResult(PlayerResourceEnum::Iron, result, shown);
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(result.Items.size(), 2u);
}

}  // namespace campaign_queries_test
