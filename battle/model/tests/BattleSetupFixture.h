#pragma once
// A gtest wrapper over testsupport::BattleFixture: the design data of a whole battle as JSON rows (two heroes with
// troops, three monsters, a formation, a stage with a mode, mana settings, an item). Tests change or add rows
// (Add, Settings, Hero, Troop) before Load, then build a set-up (Param) and install the battle (Install).
//
//   class MyTest : public battletest::BattleSetupFixture {};
//   TEST_F(MyTest, X) {
//       Add("Monster", MonsterRow("mon_x", ElementEnum::Green, 1));
//       Load();
//       auto setup = Install(Param(12345));
//       ...
//   }

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "battle/model/BattleData.h"
#include "battle/model/board/PawnBoardRecords.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/BattleState.h"
#include "battle/model/commands/GateInitCommand.h"
#include "battle/model/commands/PawnCommands.h"
#include "battle/model/fight/FightData.h"
#include "battle/model/skills/BattleSkill.h"
#include "battle/model/skills/tests/SkillTestSupport.h"
#include "battle/model/units/Attacker.h"
#include "battle/model/units/tests/UnitTestSupport.h"
#include "gamedata/settings/BattleSetting.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/settings/ProgressionSettings.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/GdsPendingRecords.h"
#include "net/records/StageEnemyInfo.h"
#include "testsupport/BattleFixture.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/TableFetchers.h"

namespace battletest {

using Json = testsupport::BattleJson;

using testsupport::kBattleView;
using testsupport::kBlueHero;
using testsupport::kBlueTroop;
using testsupport::kBossMonster;
using testsupport::kEliteMonster;
using testsupport::kFormation;
using testsupport::kItem;
using testsupport::kManaSetting;
using testsupport::kMode;
using testsupport::kNormalMonster;
using testsupport::kRedHero;
using testsupport::kRedTroop;
using testsupport::kStage;

using testsupport::AttributeEffectRow;
using testsupport::BuffRow;
using testsupport::ElementText;
using testsupport::HeroRow;
using testsupport::ModeStageRow;
using testsupport::MonsterRow;
using testsupport::OneWave;
using testsupport::SkillRow;
using testsupport::StageModeRow;
using testsupport::ThreeWaves;
using testsupport::TroopRow;
using testsupport::Waves;

class BattleSetupFixture : public ::testing::Test, public testsupport::BattleFixture {
protected:
    // Loads the tables; a load error fails the test.
    void Load() {
        try {
            BattleFixture::Load();
        } catch (const std::exception& error) {
            FAIL() << error.what();
        }
    }

    // Installs the set-up through the driver, which must accept it.
    static std::shared_ptr<GateInitCommand> Install(GateInitCommand::GateInitCommandParam param) {
        BattleEventResponseEnum response{};
        auto setup = BattleFixture::Install(std::move(param), response);
        EXPECT_EQ(response, BattleEventResponseEnum::Success);
        return setup;
    }
};

// Calls use(code, command, isTrigger) for each move the board offers, in the search's order: the swaps, then
// the gem and the bomb triggers.
template <typename Use>
void ForEachOpenMove(const PawnsData& board, Use&& use) {
    for (int32_t code : board.GetAvailableExchanges().value_or(std::vector<int32_t>{})) {
        PawnsExchangeCommand command = PawnsExchangeCommand::OfMoveCode(code);
        use(code, static_cast<AbstractBattleCommand&>(command), false);
    }
    for (const auto& triggers : {board.GetAvailableGemTriggers(), board.GetAvailableBombTriggers()}) {
        for (int32_t cell : triggers.value_or(std::vector<int32_t>{})) {
            PawnTriggerCommand command(cell);
            use(cell, static_cast<AbstractBattleCommand&>(command), true);
        }
    }
}

// The names of the battle events posted while it lives, in order, with their payloads.
struct EventRecorder {
    std::vector<std::string> names;
    std::vector<std::any> payloads;
    Event<const std::string&, const std::any&>::Subscription subscription =
        AbstractBattleCommand::BattleEvent().Subscribe([this](const std::string& name, const std::any& payload) {
            names.push_back(name);
            payloads.push_back(payload);
        });
};

}  // namespace battletest
