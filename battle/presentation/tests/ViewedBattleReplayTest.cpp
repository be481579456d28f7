// A battle fought with the presentation queue, the unit views, hit texts and mana orbs on ends as the bare model
// ends with the same seed, and its log replays to the same state: the views draw from the engine's random
// source, never the battle's.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/model/BattleFinalState.h"
#include "battle/model/BattleRandom.h"
#include "battle/model/board/PawnBoardRecords.h"
#include "battle/model/commands/BattleState.h"
#include "battle/model/tests/LogReplay.h"
#include "battle/model/units/Hero.h"
#include "battle/model/units/BattleUnit.h"
#include "battle/presentation/AbstractBattleViewEvent.h"
#include "battle/presentation/BattleUnitModelViewObject.h"
#include "battle/board/GateView.h"
#include "battle/board/PawnView.h"
#include "battle/presentation/BattleViewEventListener.h"
#include "battle/presentation/GateInitBattleViewEvent.h"
#include "battle/presentation/ManaEffect.h"
#include "battle/presentation/MonsterView.h"
#include "battle/presentation/PresentationEventKinds.h"
#include "battle/presentation/RestraintHarmEffect.h"
#include "battle/presentation/tests/PresentationTestSupport.h"
#include "platform/engine/Node.h"
#include "platform/engine/Random.h"
#include "platform/engine/Template.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/AutoFightDriver.h"

namespace {

class ViewedBattleReplayTest : public presentationtest::PresentationFixture {
protected:
    void TearDown() override {
        BattleState::AutoFightRandom() = BattleRandom();
        RestraintHarmEffect::ResetStaticFields();
        BattleViewEventListener::ClearEventBuilders();
        PresentationFixture::TearDown();
        AssetBundleManager::ResetStaticFields();
    }
    // Fights the running battle out by auto-fight; with views on, after every step each hero gets a spread of
    // mana orbs, as the board's soldiers send them, and frames run until the queue has played every announced
    // step (the skills' hits among them).
    BattleFinalState FightOut(bool views) {
        BattleState::AutoFightRandom() = BattleRandom(777);
        testsupport::AutoFightToEnd(false, 400, [&](const testsupport::AutoFightStep&) {
            if (!views) return true;
            for (const auto& hero : Fight().Heroes)
                if (auto fighter = std::dynamic_pointer_cast<Fight::Hero>(hero))
                    ManaEffect::SetData(fighter->Element(), {0, 0}, fighter, true);
            for (int frame = 0; frame < 300; ++frame) {
                h.Step();
                if (!BattleViewEventListener::IsProcessing() && BattleViewEventListener::BattleViewEventQueue().empty())
                    break;
            }
            return true;
        });
        EXPECT_TRUE(Fight().GetUserWin().has_value()) << "the battle is still open";
        return BattleFinalState::Current();
    }
    // The presentation queue with every event kind, the hit texts, the mana orbs with a spread and a view for
    // every enemy, whose numbers spread over a four-cell grid.
    void TurnViewsOn() {
        RegisterPresentationEventKinds();
        queue = scene->CreateRoot("BattleViewEventListener")->AddComponent<BattleViewEventListener>();
        // The board's pawn views, whose soldiers deliver the pawns' hits (at once, without soldier figures).
        PawnView::RegisterType();
        GateView* gate = AddGateView();
        gate->RootTransform = gate->GetNode()->CreateChild("Pawns");
        pawnTemplate = engine::Template::Parse(
            R"({"format": "template/1", "root": {"name": "Pawn", "components": [{"type": "PawnView"}]}})", "Pawn");
        gate->PawnNodeResource =
            std::make_shared<GateView::TemplateUnit>("Pawn", nullptr, AssetBundleManager::UnloadEnum::NotAuto);
        gate->PawnNodeResource->Resource = pawnTemplate.get();
        gate->PawnNodeResource->Loaded = true;
        GateInitBattleViewEvent::GeneratePawns();
        scene->CreateRoot("HarmEffect")->AddComponent<RestraintHarmEffect>();
        engine::Node* prototypes = scene->CreateRoot("Prototypes");
        auto* mana = scene->CreateRoot("ManaEffect")->AddComponent<ManaEffect>();
        mana->TemplateRed = mana->TemplateBlue = mana->TemplateGreen = mana->TemplateYellow = mana->TemplatePurple =
            prototypes->CreateChild("Orb");
        mana->TemplateRedExpo = mana->TemplateBlueExpo = mana->TemplateGreenExpo = mana->TemplateYellowExpo =
            mana->TemplatePurpleExpo = prototypes->CreateChild("Burst");
        mana->GenerateRange = 0.3f;
        prototypes->SetActive(false);
        for (const auto& enemy : Fight().Enemies.at(0)) {
            if (!enemy) continue;
            auto* view = scene->CreateRoot("Monster" + enemy->Guid)->AddComponent<MonsterView>();
            auto mirror = std::make_shared<BattleUnitModelViewObject>(*enemy);
            mirror->StartX = 0;
            mirror->EndX = 3;
            view->ModelView().BattleUnitMVO = mirror;
            MonsterView::MonsterViewDictionary[enemy->Guid] = view;
        }
    }

    std::unique_ptr<engine::Template> pawnTemplate;
};

TEST_F(ViewedBattleReplayTest, ABattleWithEveryViewOnEndsAsTheBareModelAndReplays) {
    const BattleFinalState bare = FightOut(false);

    Reset();
    Install(Param(12345));
    const auto waves = Fight().StageEnemyInfo;
    TurnViewsOn();
    const engine::Random untouched = h.Engine().GetRandom();
    const BattleFinalState viewed = FightOut(true);
    // The last round settlement hands the battle's end to the model as the battle-over command, which the bare
    // model never gets; the battle is otherwise the same.
    ASSERT_EQ(viewed.log.rfind(bare.log + "#BattleOver@", 0), 0u) << "the views changed the battle";
    BattleFinalState overBare = bare;
    overBare.log = viewed.log;
    overBare.totalFightTime = viewed.totalFightTime;
    EXPECT_EQ(viewed, overBare) << "the views changed the battle";
    engine::Random drawn = h.Engine().GetRandom();
    engine::Random fresh = untouched;
    EXPECT_NE(drawn.NextUInt(), fresh.NextUInt()) << "the views drew from the engine's source";
    EXPECT_FALSE(RestraintHarmEffect::MonsterLastShowHarmTimeDictionary.empty()) << "no hit number was placed";

    Reset();
    PawnBoardRecords::SetBoardStrategyLookup([this] { return setting.BattleSetting->BoardStrategy.get(); });
    Fight().StageEnemyInfo = waves;
    EXPECT_EQ(battletest::ReplayLogText(viewed.log), viewed);
}

}  // namespace
