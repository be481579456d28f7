/*
 * Generates the enemy waves of a stage from small hand-made tables and turns stored log text back
 * into command recorders. The fixture loads the tables before each test, so the stage ids used
 * below resolve to its rows. The tests follow the waves from GenerateEnemiesInfo, which writes
 * them as JSON text, to StageEnemyInfo, which reads them, and to InitBattle, which puts them into
 * the battle reached through AbstractBattleCommand. Seeded generators make monsters and levels
 * repeatable, while one test steers the formation draw through the static
 * WeightRandomObject::Draw.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "base/Exceptions.h"
#include "battle/model/BattleRandom.h"
#include "battle/model/commands/BattleState.h"
#include "battle/model/commands/CommandsRecorder.h"
#include "battle/model/tests/BattleTestSupport.h"
#include "gamedata/rules/WeightRandomObject.h"
#include "net/records/BattleLog.h"
#include "net/records/StageEnemyInfo.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/StageRows.h"
#include "testsupport/TableFetchers.h"

namespace {

using Json = nlohmann::ordered_json;

// Enemies with odds 30, 70 and 100; wave formations fA (weight 1, all drawn) and fB (weight 3, position 1
// fixed); the boss wave on fBoss with the given fixed monsters.
Json BattleViewRow(const std::string& id, int32_t maxWave, Json bossEnemyIds) {
    return testsupport::BattleViewRow(
        id, maxWave,
        {{{"monster", "m30"}, {"odds", 30}}, {{"monster", "m70"}, {"odds", 70}}, {{"monster", "m100"}, {"odds", 100}}},
        {{{"formation", "fA"}, {"enemy_id", Json::array()}, {"weight", 1}},
         {{"formation", "fB"}, {"enemy_id", {"", "elite"}}, {"weight", 3}}},
        {{"formation", "fBoss"}, {"enemy_id", std::move(bossEnemyIds)}, {"weight", 1}});
}

Json FormationRow(const std::string& id, Json positions) {
    return Json{{"id", id}, {"name", id}, {"pos_list", std::move(positions)}, {"pos_dic", Json::object()}};
}

// Stages over battle views of three waves and of one, whose boss formation has a fixed boss and a drawn
// position; "short_boss" names fewer enemies than its formation has positions.
class BattleLogLoadingTest : public battletest::FreshBattleTest {
protected:
    // The tables are chained by id: a stage names a battle view, the view names formations, and a
    // formation's positions decide how many enemies a wave gets. The rows are put into the
    // fetchers before Load runs.
    void SetUp() override {
        FreshBattleTest::SetUp();
        fetchers_.SetJson("EnemyFormation", Json{{"fA", FormationRow("fA", {"p0", "p1", "p2"})},
                                                 {"fB", FormationRow("fB", {"p0", "p1"})},
                                                 {"fBoss", FormationRow("fBoss", {"p0", "p1"})}}
                                                .dump());
        fetchers_.SetJson("Stage", Json{{"three_waves", testsupport::StageRow("three_waves", "bv3")},
                                        {"one_wave", testsupport::StageRow("one_wave", "bv1")},
                                        {"short_boss", testsupport::StageRow("short_boss", "bvShort")}}
                                       .dump());
        fetchers_.SetJson("BattleView", Json{{"bv3", BattleViewRow("bv3", 3, {"boss", ""})},
                                             {"bv1", BattleViewRow("bv1", 1, {"boss", ""})},
                                             {"bvShort", BattleViewRow("bvShort", 1, {"boss"})}}
                                            .dump());
        // Level ranges include both ends: [3, 5] yields 3, 4 or 5 and [70, 71] yields 70 or 71.
        // The ranges do not overlap, so a level shows which of them it was drawn from.
        fetchers_.SetJson("StageModesData", R"({"mode0": {"id": "mode0", "name": "easy", "mode_name": "normal",
            "enemy_lv_range": [3, 5], "boss_lv_range": [70, 71], "enemy_skill_lv": 2, "monster_buff": [],
            "elite_monster_buff": [], "boss_buff": [], "ab_group": {}, "stars_config": []}})");
        loader_ = std::make_unique<testsupport::GameDataLoader>(fetchers_);
        loader_->Load(testsupport::GameDataMode::Json);
    }
    void TearDown() override {
        // Draw is static, and a test may leave in it a lambda that refers to the test's own local
        // variables, so it must not be called once that test has ended.
        WeightRandomObject::ResetStaticFields();
        FreshBattleTest::TearDown();
    }

    testsupport::TableFetchers fetchers_;
    std::unique_ptr<testsupport::GameDataLoader> loader_;
};

// The monster the odds 30, 70 and 100 give for a drawn v.
std::string MonsterForDraw(int32_t v) {
    // The odds are running upper bounds, not shares: with v from 0 to 99, m30 gets 0 to 30, m70
    // gets 31 to 70 and m100 the remaining 71 to 99.
    if (v <= 30) return "m30";
    if (v <= 70) return "m70";
    return "m100";
}

TEST_F(BattleLogLoadingTest, GeneratesNormalWavesByWeightThenTheBossWaveCompactly) {
    // Totals are 4: a draw of 1 picks fA, 2 to 4 pick fB.
    std::vector<int32_t> draws{1, 4};
    // Two queued values are enough for three waves, since the boss wave takes its single formation
    // without this draw.
    WeightRandomObject::Draw = [&](int32_t total) {
        EXPECT_EQ(total, 4);
        const int32_t r = draws.front();
        draws.erase(draws.begin());
        return r;
    };
    BattleRandom rng(77);
    const std::string text = CommandsRecorder::GenerateEnemiesInfo("three_waves", 0, rng);
    EXPECT_EQ(text.find_first_of(" \n\t"), std::string::npos) << text;

    const Json waves = Json::parse(text);
    ASSERT_EQ(waves.size(), 3u);
    // A wave is an array of formation id, monster ids and levels, so waves[0][1] holds the
    // monsters of the first wave, one for each of the three positions of fA.
    EXPECT_EQ(waves[0][0], "fA");
    EXPECT_EQ(waves[0][1].size(), 3u);
    EXPECT_EQ(waves[1][0], "fB");
    EXPECT_EQ(waves[1][1][1], "elite") << "a fixed position takes the formation's monster";
    EXPECT_EQ(waves[2][0], "fBoss");
    EXPECT_EQ(waves[2][1][0], "boss");
    for (const Json& wave : waves) {
        ASSERT_EQ(wave.size(), 3u);
        EXPECT_EQ(wave[1].size(), wave[2].size());
    }
    // The text is what a fight reads its waves from.
    const StageEnemyInfo info(waves);
    EXPECT_EQ(info.WaveCount, 3);
    EXPECT_EQ(info.WaveEnemyId[2][0], "boss");
}

TEST_F(BattleLogLoadingTest, DrawsFollowTheOddsAndLevelRanges) {
    // Boss wave of "one_wave": position 0 fixed ("boss"), position 1 drawn. The same seed replayed on a twin
    // generator gives the draws in order: v for position 1 only, then a level per position.
    std::set<int32_t> bossLevels, drawnLevels;
    for (int32_t seed = 0; seed < 200; ++seed) {
        BattleRandom rng(seed);
        BattleRandom twin(seed);
        const Json wave = Json::parse(CommandsRecorder::GenerateEnemiesInfo("one_wave", 0, rng)).at(0);
        // The generator is used position by position: the fixed boss takes only a level, then the
        // drawn position takes v and after it a level. Another order would shift the values and
        // fail the comparison. Upper bounds are exclusive, hence 72 and 6 for ranges that end at
        // 71 and 5.
        const int32_t bossLevel = twin.Next(70, 72);
        const int32_t v = twin.Next(0, 100);
        const int32_t drawnLevel = twin.Next(3, 6);
        ASSERT_EQ(wave[1][0], "boss");
        ASSERT_EQ(wave[1][1], MonsterForDraw(v)) << "v = " << v;
        ASSERT_EQ(wave[2][0], bossLevel);
        ASSERT_EQ(wave[2][1], drawnLevel);
        ASSERT_EQ(rng, twin) << "no draw beyond these";
        bossLevels.insert(bossLevel);
        drawnLevels.insert(drawnLevel);
    }
    EXPECT_EQ(bossLevels, (std::set<int32_t>{70, 71})) << "a fixed boss takes the boss range, both ends";
    EXPECT_EQ(drawnLevels, (std::set<int32_t>{3, 4, 5})) << "a drawn boss-wave position takes the enemy range";
}

TEST_F(BattleLogLoadingTest, GenerationFailsOnMissingRecordsAndShortFormations) {
    BattleRandom rng(1);
    EXPECT_THROW(CommandsRecorder::GenerateEnemiesInfo("no_such_stage", 0, rng), KeyNotFoundException);
    // Stage one_wave works with 0, so here only the second argument is out of range. In the next
    // case fBoss has two positions but the view lists one enemy, so position 1 has no entry.
    EXPECT_THROW(CommandsRecorder::GenerateEnemiesInfo("one_wave", 1, rng), IndexOutOfRangeException);
    EXPECT_THROW(CommandsRecorder::GenerateEnemiesInfo("short_boss", 0, rng), IndexOutOfRangeException);
}

TEST_F(BattleLogLoadingTest, EachGenerationDrawsFromAFreshSeed) {
    // A dozen three-way draws (formations, monsters, levels): three unrelated seeds all agreeing is negligible.
    std::set<std::string> texts;
    for (int i = 0; i < 3; ++i) texts.insert(CommandsRecorder::GenerateEnemiesInfo("three_waves", 0));
    EXPECT_GT(texts.size(), 1u);
}

TEST_F(BattleLogLoadingTest, LogTextBecomesARecorderOfItsCommands) {
    const auto recorder = BattleState::GetBattleUserCommands("E@1@2##T@9");
    // The text splits at # into E@1@2, an empty piece and T@9. The empty piece keeps its index and
    // is written back by ToString; it raises when it is asked for as a command, not on loading.
    ASSERT_EQ(recorder->CommandCount(), 3);
    EXPECT_EQ(recorder->ToString(), "E@1@2##T@9");
    EXPECT_EQ(recorder->GetCommand(2)->ToString(), "T@9");
    EXPECT_THROW(recorder->GetCommand(1), ArgumentOutOfRangeException) << "an empty piece has no command name";
}

BattleLog LogOf(int32_t fightType, std::string generateEnemies = {}) {
    BattleLog log;
    log.FightType = fightType;
    // StageId says one_wave while the set-up text says three_waves, which lets a test tell which
    // of the two the generation uses.
    log.StageId = "one_wave";
    log.GemNum = 40;
    log.Log = "G@5@three_waves@mode0#E@1@2";
    log.GenerateEnemies = std::move(generateEnemies);
    return log;
}

TEST_F(BattleLogLoadingTest, InitBattleSetsTheEnemiesByFightType) {
    const std::string recorded = R"([["fA",["m1","m2","m3"],[1,2,3]]])";
    const auto recorder = CommandsRecorder::InitBattle(LogOf(1, recorded));
    EXPECT_EQ(recorder->CommandCount(), 2);
    const BattleData& battle = AbstractBattleCommand::BattleData();
    EXPECT_EQ(battle.UserUseGemsNumberInLatestBattle, 40);
    ASSERT_NE(battle.FightData.StageEnemyInfo, nullptr);
    EXPECT_EQ(battle.FightData.StageEnemyInfo->WaveEnemyId, (std::vector<std::vector<std::string>>{{"m1", "m2", "m3"}}))
        << "recorded enemies are replayed as they were";

    // Without recorded enemies, the waves are generated for the stage of the set-up text.
    CommandsRecorder::InitBattle(LogOf(12));
    EXPECT_EQ(AbstractBattleCommand::FightData().StageEnemyInfo->WaveCount, 3);

    // Fight type 2 takes the titan's remaining health from the log; type 11 ends with 2147483647,
    // the largest int32_t, though its log is given no value here.
    BattleLog titan = LogOf(2);
    titan.TitanLeftHp = 1234;
    CommandsRecorder::InitBattle(titan);
    EXPECT_EQ(AbstractBattleCommand::FightData().StageEnemyInfo->TitanLeftHp, 1234);
    CommandsRecorder::InitBattle(LogOf(11));
    EXPECT_EQ(AbstractBattleCommand::FightData().StageEnemyInfo->TitanLeftHp, 2147483647);

    for (int32_t unsupported : {0, 8, 16, 18, -1})
        EXPECT_THROW(CommandsRecorder::InitBattle(LogOf(unsupported)), ArgumentOutOfRangeException) << unsupported;
}

}  // namespace
