/*
 * Plays a short battle, stores it as a battle log and checks that replaying the log gives the same
 * battle, while altered or malformed logs are refused. The fixture's SetUp runs the live battle
 * and keeps its log, board and hero health; the replay tests call Reset before they hand a log or
 * a changed copy to CommandsRecorder. The last test reads the teams out of the log, pairing heroes
 * with the logged health by slot.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "battle/model/commands/BattleEndCommands.h"
#include "battle/model/commands/CommandsRecorder.h"
#include "battle/model/commands/ItemInfo.h"
#include "battle/model/commands/SkillCommands.h"
#include "battle/model/tests/BattleSetupFixture.h"
#include "battle/model/units/Attacker.h"
#include "net/records/BattleLog.h"
#include "net/records/EnemyInfo.h"
#include "net/records/HeroInfo.h"
#include "net/records/TroopInfo.h"

namespace {

using battletest::kItem;

// A live campaign battle of one wave in which the time runs out;
// its battle log record as the fight end would write it.
class BattleLogReplayTest : public battletest::BattleSetupFixture {
protected:
    void SetUp() override {
        Load();
        Install(Param(9001));
        BattleTimeEndCommand timeEnd(5);
        ASSERT_EQ(BattleState::UpdateState(&timeEnd), BattleEventResponseEnum::Success);
        BattleOverCommand over(20.5f);
        ASSERT_EQ(BattleState::UpdateState(&over), BattleEventResponseEnum::Success);

        // The text is read after both commands so that it holds the set-up, the time end and the
        // battle over: three pieces joined by two # signs.
        log.Log = Battle().CommandsRecorder->ToString();
        log.FightType = static_cast<int32_t>(FightType::Pve);
        log.StageId = battletest::kStage;
        log.GenerateEnemies = Fight().StageEnemyInfo->OriginalEnemyInfo;
        log.UseItems = {kItem};
        // Entries hold the full health, then what is left: slot 1 has 901 and 801. The numbers
        // differ by slot, so a shifted pairing shows up.
        for (int32_t slot = 0; slot < 5; ++slot) log.HeroLeftHp.push_back({"", 900 + slot, 800 + slot});
        log.EnemyLeftHp = {{HpInfo{"", 50, 40}, HpInfo{"", 60, 0}, std::nullopt}};
        // Board and health are copied while the live battle is still installed, because a replay
        // installs its own.
        liveBoard = BoardCells();
        liveHeroHealth = HeroHealth();
    }

    static std::vector<int64_t> HeroHealth() {
        std::vector<int64_t> health;
        // An empty slot counts as -1, which keeps the slots aligned and cannot be mistaken for a
        // hero at health 0.
        for (const auto& hero : Fight().Heroes) health.push_back(hero ? hero->Health() : -1);
        return health;
    }

    BattleLog log;
    std::vector<std::string> liveBoard;
    std::vector<int64_t> liveHeroHealth;
};

TEST_F(BattleLogReplayTest, APlayedLogReplaysToTheSameBattle) {
    ASSERT_EQ(std::count(log.Log.begin(), log.Log.end(), '#'), 2) << log.Log;
    Reset();
    (*Battle().IdConsumeItemDic)[kItem] = 7;
    EXPECT_TRUE(CommandsRecorder::BattleLogCanReplay(log));
    EXPECT_EQ(BoardCells(), liveBoard);
    EXPECT_EQ(HeroHealth(), liveHeroHealth);
    EXPECT_TRUE(Fight().BattleHasEnd) << "the replayed battle stays installed as the log left it";
    EXPECT_EQ(Battle().CommandsRecorder->ToString(), log.Log);
    // The dictionary held 7 before the replay and the log lists one use, so 1 shows that the count
    // was replaced; adding to it would give 8.
    EXPECT_EQ(*Battle().IdConsumeItemDic->get(kItem), 1) << "exactly the logged uses were credited";
}

TEST_F(BattleLogReplayTest, ALogWithOneCommandAlteredIsRefused) {
    const auto replace = [&](const std::string& from, const std::string& to) {
        BattleLog altered = log;
        // The search text includes both # signs, so a whole command is exchanged and its
        // neighbours stay separated. If it were not found, find would give npos and replace would
        // throw std::out_of_range.
        altered.Log.replace(altered.Log.find(from), from.size(), to);
        return altered;
    };
    for (const BattleLog& refused :
         {replace("#TimeEnd@5#", "#S@0@-1#"), replace("#TimeEnd@5#", "#I@" + std::string(kItem) + "@-1#")}) {
        Reset();
        // Items left in the running battle are no credit for the log.
        (*Battle().IdConsumeItemDic)[kItem] = 7;
        EXPECT_FALSE(CommandsRecorder::BattleLogCanReplay(refused)) << refused.Log;
    }
}

// The scene adds the next revive's cost right before each attempt; a refused attempt (a hero still alive) uses
// it up, so the live battle ends with the gem count that the replay of its log (which holds no revive) reports.
TEST_F(BattleLogReplayTest, ARefusedPaidReviveLeavesTheGemCountOfTheReplay) {
    Reset();
    Install(Param(9001));
    BattleData& live = Battle();
    live.UserUseGemsNumberInLatestBattle += Attacker::BattleSetting().GetPveReviveGemCost(live.ReviveNumber);
    ReviveCommand revive;
    ASSERT_EQ(BattleState::UpdateState(&revive), BattleEventResponseEnum::NotAllHeroesDead);
    BattleTimeEndCommand timeEnd(5);
    ASSERT_EQ(BattleState::UpdateState(&timeEnd), BattleEventResponseEnum::Success);
    const int32_t liveGems = Battle().UserUseGemsNumberInLatestBattle;
    BattleLog stored = log;
    // No BattleOver command was run this time, so the text stops at the time end and must still be
    // accepted for replay.
    stored.Log = Battle().CommandsRecorder->ToString();
    stored.GemNum = 0;  // no revive was made

    Reset();
    (*Battle().IdConsumeItemDic)[kItem] = 0;
    ASSERT_TRUE(CommandsRecorder::BattleLogCanReplay(stored)) << stored.Log;
    EXPECT_EQ(Battle().UserUseGemsNumberInLatestBattle, liveGems);
    EXPECT_EQ(liveGems, 0);
}

TEST_F(BattleLogReplayTest, ASetUpSeedThatDoesNotParseIsRefusedWithTheReason) {
    BattleLog badSeed = log;
    // The seed lies between the first and the second @. In G@5@stage, start is 2 and the length is
    // 3 - 2 = 1, so the text becomes G@9x@stage.
    const size_t start = badSeed.Log.find('@') + 1;
    badSeed.Log.replace(start, badSeed.Log.find('@', start) - start, "9x");
    Reset();
    std::string reason;
    // Starting from true means that the check below cannot pass unless the call assigned its
    // result.
    bool replays = true;
    ASSERT_NO_THROW(replays = CommandsRecorder::BattleLogCanReplay(badSeed, reason)) << badSeed.Log;
    EXPECT_FALSE(replays);
    EXPECT_EQ(reason, "The seed of the set-up text is not a whole number.");
    EXPECT_FALSE(CommandsRecorder::BattleLogCanReplay(badSeed));
}

TEST_F(BattleLogReplayTest, AttackerReaderGivesTheLoggedTeamWithItsHealth) {
    std::optional<std::vector<std::shared_ptr<TroopInfo>>> troops;
    std::optional<std::vector<std::shared_ptr<HeroInfo>>> heroes;
    ASSERT_NO_THROW(heroes = CommandsRecorder::GetAttackerTeamInfoByBattleLog(log, troops));
    ASSERT_TRUE(heroes.has_value());
    ASSERT_EQ(heroes->size(), 5u);
    std::vector<std::string> ids, guids;
    for (size_t slot = 0; slot < heroes->size(); ++slot) {
        const auto& hero = (*heroes)[slot];
        // Empty slots stay in the list as null, so the index still matches the health entry: a
        // hero in slot 1 must have 801 of 901.
        if (!hero) continue;
        ids.push_back(hero->BaseId);
        guids.push_back(hero->Id);
        EXPECT_EQ(hero->LeftHp, 800 + static_cast<int32_t>(slot));
        EXPECT_EQ(hero->MaxHp, 900 + static_cast<int32_t>(slot));
        EXPECT_EQ(hero->Id.size(), 36u);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{battletest::kRedHero, battletest::kBlueHero}));
    EXPECT_NE(guids[0], guids[1]);
    ASSERT_TRUE(troops.has_value());
    EXPECT_EQ(troops->size(), 5u);

    // A log that does not begin with a set-up has no teams; health lists shorter than the teams fail.
    BattleLog notSetUp = log;
    notSetUp.Log = "TimeEnd@5";
    notSetUp.GenerateEnemies = log.GenerateEnemies;
    // The list is given a value first, so the check below proves that a failed read clears it.
    troops.emplace();
    EXPECT_FALSE(CommandsRecorder::GetAttackerTeamInfoByBattleLog(notSetUp, troops).has_value());
    EXPECT_FALSE(troops.has_value());
    EXPECT_FALSE(CommandsRecorder::GetDefenderTeamInfoByBattleLog(notSetUp).has_value());
    BattleLog shortHealth = log;
    shortHealth.HeroLeftHp.resize(1);
    shortHealth.EnemyLeftHp[0].resize(1);
    EXPECT_THROW(CommandsRecorder::GetAttackerTeamInfoByBattleLog(shortHealth, troops), IndexOutOfRangeException);
}

}  // namespace
