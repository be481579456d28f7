// Logs of battles played on the shared set-up fixture, read back as stored logs: the replay check's crediting
// of item uses, and the defender team of an arena log.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "base/Wrapping.h"
#include "battle/model/BattleRandom.h"
#include "battle/model/commands/BattleState.h"
#include "battle/model/commands/CommandsRecorder.h"
#include "battle/model/commands/ItemInfo.h"
#include "battle/model/commands/SkillCommands.h"
#include "battle/model/tests/BattleSetupFixture.h"
#include "battle/model/tests/LogReplay.h"
#include "net/records/ArenaPlayerDetailInfo.h"
#include "net/records/BattleLog.h"
#include "net/records/EnemyInfo.h"
#include "net/records/StageEnemyInfo.h"
#include "testsupport/AutoFightDriver.h"
#include "testsupport/StageRows.h"

namespace {

using battletest::Json;

// Logs of battles played on the shared set-up fixture, stored as the fight end would store them.
class PlayedLogTest : public battletest::BattleSetupFixture {
protected:
    PlayedLogTest() {
        // The stage's battle view: one wave, whose boss formation is the three-slot one.
        Add("BattleView", testsupport::BattleViewRow(battletest::kBattleView, 1, Json::array(), Json::array(),
                                                     {{"formation", battletest::kFormation},
                                                      {"enemy_id", Json::array({battletest::kBossMonster})},
                                                      {"weight", 1}}));
    }
    void TearDown() override {
        BattleState::AutoFightRandom() = BattleRandom();
        BattleSetupFixture::TearDown();
    }

    // The set-up with the healing item in item slot 2, two of it carried.
    static GateInitCommand::GateInitCommandParam WithItem(int32_t seed) {
        GateInitCommand::GateInitCommandParam param = Param(seed);
        param.ItemInfoList[1] = std::make_shared<ItemInfo>(battletest::kItem, 2);
        return param;
    }

    // Uses the item as the battle screen does once the player has paid for it: one more in the remaining map.
    static BattleEventResponseEnum PayAndUse() {
        int32_t& paid = (*Battle().IdConsumeItemDic)[battletest::kItem];
        paid = base::WrapAdd(paid, 1);
        UseItemCommand use(battletest::kItem, -1);
        return BattleState::UpdateState(&use);
    }

    static BattleLog Stored(FightType type) {
        BattleLog log;
        log.Log = Battle().CommandsRecorder->ToString();
        log.FightType = static_cast<int32_t>(type);
        log.StageId = battletest::kStage;
        if (Fight().StageEnemyInfo) log.GenerateEnemies = Fight().StageEnemyInfo->OriginalEnemyInfo;
        return log;
    }
};

TEST_F(PlayedLogTest, AnItemUseNeedsTheItemInASetUpSlotAsWellAsPaidFor) {
    // The fixture's own set-up carries no item: a paid use finds no item slot and is refused.
    Load();
    Install(Param(31));
    EXPECT_EQ(PayAndUse(), BattleEventResponseEnum::ItemNotExisted);
    const auto setup = Install(WithItem(31));
    UseItemCommand unpaid(battletest::kItem, -1);
    EXPECT_EQ(BattleState::UpdateState(&unpaid), BattleEventResponseEnum::ItemNotExisted) << "not paid for";
    EXPECT_EQ(PayAndUse(), BattleEventResponseEnum::Success);
    EXPECT_EQ(Battle().CommandsRecorder->ToString(), setup->ToString() + "#I@item_heal@-1");
}

TEST_F(PlayedLogTest, TheReplayCheckCreditsExactlyTheLoggedItemUses) {
    Load();
    BattleState::AutoFightRandom() = BattleRandom(8);
    Install(WithItem(4242));
    ASSERT_EQ(PayAndUse(), BattleEventResponseEnum::Success);
    testsupport::AutoFightToEnd(false, 3);
    ASSERT_EQ(PayAndUse(), BattleEventResponseEnum::Success);
    testsupport::AutoFightToEnd(false, 400);
    const BattleFinalState live = BattleFinalState::Current();
    ASSERT_TRUE(live.userWin.has_value()) << live;
    BattleLog log = Stored(FightType::Pve);
    log.UseItems = {battletest::kItem, battletest::kItem};

    struct Case {
        std::vector<std::string> useItems;
        int32_t leftOver;  // what the running battle's map holds before the check
        bool replays;
    };
    for (const Case& c :
         {Case{{battletest::kItem, battletest::kItem}, 0, true}, Case{{battletest::kItem, battletest::kItem}, 7, true},
          Case{{battletest::kItem}, 7, false}, Case{{}, 7, false}, Case{{"item_other", battletest::kItem}, 0, false}}) {
        Reset();
        (*Battle().IdConsumeItemDic)[battletest::kItem] = c.leftOver;
        log.UseItems = c.useItems;
        const std::string what =
            std::to_string(c.useItems.size()) + " credited, " + std::to_string(c.leftOver) + " left";
        ASSERT_EQ(CommandsRecorder::BattleLogCanReplay(log), c.replays) << what;
        if (!c.replays) continue;
        EXPECT_EQ(BattleFinalState::Current(), live) << what;
        EXPECT_EQ(*Battle().IdConsumeItemDic->get(battletest::kItem), 0) << what << ": both credits were spent";
    }
}

TEST_F(PlayedLogTest, TheDefenderReaderGivesTheOpponentOfAnArenaLogWithItsHealth) {
    // Heroes stand in an opponent's team as fighters of the type BattleHero, which the enemy widths know.
    for (const auto& [id, element] :
         {std::pair{battletest::kRedHero, ElementEnum::Red}, std::pair{battletest::kBlueHero, ElementEnum::Blue}}) {
        Json row = battletest::HeroRow(id, element);
        row["type"] = std::to_string(static_cast<int32_t>(GdsEnumMonsterType::BattleHero));
        Add("Hero", row);
    }
    Load();
    // The opponent fields the Blue hero at position 0 and the Red one at position 2 of its team "0".
    auto player = std::make_shared<ArenaPlayerDetailInfo>();
    ArenaPlayerTeam& team = player->Teams["0"];
    team.Heroes["0"] = HeroSlot(battletest::kBlueHero, 5);
    team.Troops["0"] = TroopSlot(battletest::kBlueTroop);
    team.Heroes["2"] = HeroSlot(battletest::kRedHero, 5);
    GateInitCommand::GateInitCommandParam param = Param(5150);
    param.FightType = FightType::Arena;
    param.EnemyInfo = std::make_shared<StageEnemyInfo>(battletest::kStage, *player);
    Install(std::move(param));

    // The health the log records, unlike what the set-up gives.
    BattleLog log = Stored(FightType::Arena);
    log.ArenaPlayer = player;
    std::vector<std::optional<HpInfo>> slots;
    for (const auto& enemy : Fight().Enemies.at(0)) {
        const auto slot = static_cast<int32_t>(slots.size());
        slots.push_back(enemy ? std::optional<HpInfo>(HpInfo{"", 900 + slot, 400 + slot}) : std::nullopt);
    }
    ASSERT_EQ(slots.size(), 5u) << "one slot per position of the opponent's team";
    log.EnemyLeftHp = {slots};

    Reset();
    const auto defenders = CommandsRecorder::GetDefenderTeamInfoByBattleLog(log);
    ASSERT_TRUE(defenders.has_value());
    ASSERT_EQ(defenders->size(), 5u);
    for (size_t slot = 0; slot < 5; ++slot) {
        const std::shared_ptr<EnemyInfo>& defender = (*defenders)[slot];
        ASSERT_EQ(defender != nullptr, slot == 0 || slot == 2) << slot;
        if (!defender) continue;
        EXPECT_EQ(defender->HeroInfo()->BaseId, slot == 0 ? battletest::kBlueHero : battletest::kRedHero);
        EXPECT_EQ(defender->LeftHp, slots[slot]->CurrentHp) << slot;
        EXPECT_EQ(defender->MaxHp, slots[slot]->MaxHp) << slot;
    }
    EXPECT_EQ(Fight().FightType, FightType::Arena) << "the reader leaves the log's set-up installed";

    // A log that names no opponent, or whose health list stops before a defender, is refused.
    BattleLog noOpponent = log;
    noOpponent.ArenaPlayer = nullptr;
    EXPECT_THROW(CommandsRecorder::GetDefenderTeamInfoByBattleLog(noOpponent), ArgumentException);
    BattleLog shortHealth = log;
    shortHealth.EnemyLeftHp[0].resize(2);
    EXPECT_THROW(CommandsRecorder::GetDefenderTeamInfoByBattleLog(shortHealth), IndexOutOfRangeException);
}

}  // namespace
