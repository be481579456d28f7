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
#include "net/records/BattleLog.h"
#include "net/records/EnemyInfo.h"
#include "net/records/HeroInfo.h"
#include "net/records/TroopInfo.h"

namespace {

using battletest::kItem;

// A live campaign battle of one wave in which the player uses the healing item once and the time runs out;
// its battle log record as the fight end would write it.
class BattleLogReplayTest : public battletest::BattleSetupFixture {
protected:
    void SetUp() override {
        Load();
        GateInitCommand::GateInitCommandParam param = Param(9001);
        param.ItemInfoList[1] = std::make_shared<ItemInfo>(kItem, 1);
        (*param.UserUseItemDic)[kItem] = 1;
        Install(std::move(param));
        UseItemCommand item(kItem, -1);
        ASSERT_EQ(BattleState::UpdateState(&item), BattleEventResponseEnum::Success);
        BattleTimeEndCommand timeEnd(5);
        ASSERT_EQ(BattleState::UpdateState(&timeEnd), BattleEventResponseEnum::Success);
        BattleOverCommand over(20.5f);
        ASSERT_EQ(BattleState::UpdateState(&over), BattleEventResponseEnum::Success);

        log.Log = Battle().CommandsRecorder->ToString();
        log.FightType = static_cast<int32_t>(FightType::Pve);
        log.StageId = battletest::kStage;
        log.GenerateEnemies = Fight().StageEnemyInfo->OriginalEnemyInfo;
        log.UseItems = {kItem};
        log.HeroLeftHp = {{"", 900, 800}, {"", 700, 600}};
        log.EnemyLeftHp = {{HpInfo{"", 50, 40}, HpInfo{"", 60, 0}, std::nullopt}};
        liveBoard = BoardCells();
        liveHeroHealth = Fight().Heroes[1]->Health();
    }

    BattleLog log;
    std::vector<std::string> liveBoard;
    int64_t liveHeroHealth = 0;
};

TEST_F(BattleLogReplayTest, APlayedLogReplaysToTheSameBattle) {
    ASSERT_EQ(std::count(log.Log.begin(), log.Log.end(), '#'), 3) << log.Log;
    Reset();
    (*Battle().IdConsumeItemDic)[kItem] = 7;
    EXPECT_TRUE(CommandsRecorder::BattleLogCanReplay(log));
    EXPECT_EQ(BoardCells(), liveBoard);
    EXPECT_EQ(Fight().Heroes[1]->Health(), liveHeroHealth);
    EXPECT_TRUE(Fight().BattleHasEnd) << "the replayed battle stays installed as the log left it";
    EXPECT_EQ(Battle().CommandsRecorder->ToString(), log.Log);
    EXPECT_EQ(*Battle().IdConsumeItemDic->get(kItem), 0) << "exactly the logged uses were credited";
}

TEST_F(BattleLogReplayTest, ALogWithOneCommandAlteredOrAnUnpaidItemIsRefused) {
    const auto replace = [&](const std::string& from, const std::string& to) {
        BattleLog altered = log;
        altered.Log.replace(altered.Log.find(from), from.size(), to);
        return altered;
    };
    BattleLog unpaid = log;
    unpaid.UseItems.clear();
    for (const BattleLog& refused : {replace("#I@" + std::string(kItem) + "@-1", "#S@0@-1"),
                                     replace("#TimeEnd@5#", "#I@" + std::string(kItem) + "@-1#"), unpaid}) {
        Reset();
        // Items left in the running battle are no credit for the log.
        (*Battle().IdConsumeItemDic)[kItem] = 7;
        EXPECT_FALSE(CommandsRecorder::BattleLogCanReplay(refused)) << refused.Log;
    }
}

TEST_F(BattleLogReplayTest, TeamReadersGiveTheLoggedTeamsWithTheirHealth) {
    std::optional<std::vector<std::shared_ptr<TroopInfo>>> troops;
    const auto heroes = CommandsRecorder::GetAttackerTeamInfoByBattleLog(log, troops);
    ASSERT_TRUE(heroes.has_value());
    ASSERT_EQ(heroes->size(), 5u);
    EXPECT_EQ((*heroes)[0]->BaseId, battletest::kRedHero);
    EXPECT_EQ((*heroes)[1]->LeftHp, 600);
    EXPECT_EQ((*heroes)[1]->MaxHp, 700);
    EXPECT_EQ((*heroes)[0]->Id.size(), 36u);
    EXPECT_NE((*heroes)[0]->Id, (*heroes)[1]->Id);
    EXPECT_EQ((*heroes)[2], nullptr);
    ASSERT_TRUE(troops.has_value());
    EXPECT_EQ((*troops)[1]->BaseId, battletest::kBlueTroop);

    const auto enemies = CommandsRecorder::GetDefenderTeamInfoByBattleLog(log);
    ASSERT_TRUE(enemies.has_value());
    ASSERT_EQ(enemies->size(), 3u);
    EXPECT_EQ((*enemies)[0]->LeftHp, 40);
    EXPECT_EQ((*enemies)[0]->MaxHp, 50);
    EXPECT_EQ((*enemies)[1]->LeftHp, 0);

    // A log that does not begin with a set-up has no teams; health lists shorter than the teams fail.
    BattleLog notSetUp = log;
    notSetUp.Log = "TimeEnd@5";
    notSetUp.GenerateEnemies = log.GenerateEnemies;
    troops.emplace();
    EXPECT_FALSE(CommandsRecorder::GetAttackerTeamInfoByBattleLog(notSetUp, troops).has_value());
    EXPECT_FALSE(troops.has_value());
    EXPECT_FALSE(CommandsRecorder::GetDefenderTeamInfoByBattleLog(notSetUp).has_value());
    BattleLog shortHealth = log;
    shortHealth.HeroLeftHp.pop_back();
    shortHealth.EnemyLeftHp[0].resize(1);
    EXPECT_THROW(CommandsRecorder::GetAttackerTeamInfoByBattleLog(shortHealth, troops), IndexOutOfRangeException);
    EXPECT_THROW(CommandsRecorder::GetDefenderTeamInfoByBattleLog(shortHealth), IndexOutOfRangeException);
}

}  // namespace
