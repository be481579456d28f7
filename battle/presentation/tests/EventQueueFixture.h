#pragma once
// The presentation fixture with the real presentation queue: a gate view whose pawn template is loaded, the
// queue's component in the battle scene with every registered event kind, so that the steps the model
// announces are played one at a time as in a battle. Frames are stepped on the manual clock.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/board/GateView.h"
#include "battle/board/PawnView.h"
#include "battle/model/BattleFinalState.h"
#include "battle/model/board/PawnBoardRecords.h"
#include "battle/model/commands/BattleState.h"
#include "battle/model/commands/CommandsRecorder.h"
#include "battle/presentation/BattleTimeEndViewEvent.h"
#include "battle/presentation/BattleUiView.h"
#include "battle/presentation/BattleViewEventListener.h"
#include "battle/presentation/GateInitBattleViewEvent.h"
#include "battle/presentation/HeroSkillBattleViewEvent.h"
#include "battle/presentation/PawnsBattleViewEvents.h"
#include "battle/presentation/PresentationEventKinds.h"
#include "battle/presentation/ReviveBattleViewEvent.h"
#include "battle/presentation/SkillBattleViewEvents.h"
#include "battle/presentation/tests/PresentationTestSupport.h"
#include "foundation/Messenger.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/StartupHooks.h"

namespace presentationtest {

// The announced name of an event's kind; "?" for a kind not listed here.
inline std::string KindOf(const AbstractBattleViewEvent* event) {
    if (!event) return "none";
    if (dynamic_cast<const GateInitBattleViewEvent*>(event)) return "G";
    if (dynamic_cast<const PawnsExchangeBattleViewEvent*>(event)) return "E";
    if (dynamic_cast<const PawnsTriggerBattleViewEvent*>(event)) return "T";
    if (dynamic_cast<const PawnsEliminateBattleViewEvent*>(event)) return "PawnsEliminate";
    if (dynamic_cast<const PawnsFillBattleViewEvent*>(event)) return "PawnsFill";
    if (dynamic_cast<const PawnsRearrangeBattleViewEvent*>(event)) return "PawnsRearrange";
    if (dynamic_cast<const HeroSkillBattleViewEvent*>(event)) return "S";
    if (dynamic_cast<const UseItemBattleViewEvent*>(event)) return "I";
    if (dynamic_cast<const LordSkillBattleViewEvent*>(event)) return "LordSkill";
    if (dynamic_cast<const ReviveBattleViewEvent*>(event)) return "R";
    if (dynamic_cast<const BattleTimeEndViewEvent*>(event)) return "TimeEnd";
    return "?";
}

class EventQueueFixture : public PresentationFixture {
protected:
    void SetUp() override {
        AddHeroSkillEffects();
        PresentationFixture::SetUp();
        PawnView::RegisterType();
        BattleUiView::ResetStaticFields();
        Messenger::ResetStaticFields();
        BattlePaceSetting& pace = *setting.BattlePaceSetting;
        pace.PawnFillDuration = 0.25f;
        pace.PawnExchange = 0.3f;
        pace.SpecialPawnBornDelay = 0.3f;
        StartupHooks::SoundManagerPlayBaseSound = [this](const std::string& key) { sounds.push_back(key); };
        gate = AddGateView();
        gate->RootTransform = gate->GetNode()->CreateChild("Pawns");
        gate->RearrangeIntervalField = 0.5f;
        gate->EnterIntervalField = 0.5f;
        templates.push_back(engine::Template::Parse(
            R"({"format": "template/1", "root": {"name": "Pawn", "components": [{"type": "PawnView"}]}})", "Pawn"));
        gate->PawnNodeResource =
            std::make_shared<GateView::TemplateUnit>("Pawn", nullptr, AssetBundleManager::UnloadEnum::NotAuto);
        gate->PawnNodeResource->Resource = templates.back().get();
        gate->PawnNodeResource->Loaded = true;
        // The queue's component installs the events' access to it when it is made.
        listener = scene->CreateRoot("BattleViewEventListener")->AddComponent<BattleViewEventListener>();
        queue = listener;
        RegisterPresentationEventKinds();
    }
    void TearDown() override {
        BattleViewEventListener::ClearEventBuilders();
        StartupHooks::SoundManagerPlayBaseSound = nullptr;
        BattleUiView::ResetStaticFields();
        Messenger::ResetStaticFields();
        PresentationFixture::TearDown();
        AssetBundleManager::ResetStaticFields();
    }

    // Steps frames until no event plays or waits, at most maxFrames; returns the kinds started, in order.
    std::vector<std::string> PlayQueue(int maxFrames = 600) {
        std::vector<std::string> kinds;
        const AbstractBattleViewEvent* last = BattleViewEventListener::CurrentProcessingEvent.get();
        for (int i = 0; i < maxFrames; ++i) {
            h.Step();
            const AbstractBattleViewEvent* now = BattleViewEventListener::CurrentProcessingEvent.get();
            if (now && now != last) kinds.push_back(KindOf(now));
            last = now;
            if (!BattleViewEventListener::IsProcessing() && BattleViewEventListener::BattleViewEventQueue().empty())
                break;
        }
        return kinds;
    }

    // The running battle's final state, and the same after its log is replayed on a fresh battle of the same
    // set-up. beforeCommand, when given, hears the index of each command before it is replayed: a test that set
    // a unit's state by hand between two commands does the same there.
    void ExpectLogReplays(const std::function<void(int)>& beforeCommand = nullptr) {
        const BattleFinalState played = BattleFinalState::Current();
        const auto waves = AbstractBattleCommand::FightData().StageEnemyInfo;
        // The replay is the model's alone; the queue hears the battle again afterwards.
        listener->GetNode()->SetActive(false);
        Reset();
        PawnBoardRecords::SetBoardStrategyLookup([this] { return setting.BattleSetting->BoardStrategy.get(); });
        AbstractBattleCommand::FightData().StageEnemyInfo = waves;
        CommandsRecorder recorder(BattleState::GetCommandFromStringFunc);
        recorder.FromString(played.log);
        for (int i = 0; i < recorder.CommandCount(); ++i) {
            if (beforeCommand) beforeCommand(i);
            auto command = recorder.GetCommand(i);
            EXPECT_EQ(BattleState::UpdateState(command.get()), BattleEventResponseEnum::Success)
                << "command " << i << " of the log: " << recorder.CommandStrings()[static_cast<size_t>(i)];
        }
        EXPECT_EQ(BattleFinalState::Current(), played) << "log: " << played.log;
        BattleViewEventListener::BattleViewEventQueue().clear();
        listener->GetNode()->SetActive(true);
    }

    GateView* gate = nullptr;
    BattleViewEventListener* listener = nullptr;
    std::vector<std::string> sounds;
    std::vector<std::unique_ptr<engine::Template>> templates;
};

}  // namespace presentationtest
