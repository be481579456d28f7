/*
 * Plays the end of a battle that ran out of time, starting the gate view's result routine and the
 * event's own finish as two separate routines, so the finish does not wait for the result.
 */
#include "battle/presentation/BattleTimeEndViewEvent.h"

#include "battle/board/GateView.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/fight/FightData.h"
#include "battle/scene/BattleEndType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "ui/framework/UiLayerEnum.h"
#include "ui/framework/UiManager.h"

// A fight type not listed falls to TimeOut, so Titan gives TimeOut and Arena gives Lose.
BattleEndType BattleTimeEndViewEvent::EndTypeOf(FightType fightType) {
    switch (fightType) {
        case FightType::Arena:
        case FightType::TrainTower:
        case FightType::RankingArena:
        case FightType::Gve:
        case FightType::Tournament:
        case FightType::Gvg:
            return BattleEndType::Lose;
        default:
            return BattleEndType::TimeOut;
    }
}

void BattleTimeEndViewEvent::BeginProcess() {
    // Checked before anything changes, because the finish needs this component to run on.
    engine::Component* owner = Instance();
    if (!owner) {
        engine::Log::Error("BattleTimeEndViewEvent: no presentation queue to play on");
        return;
    }
    StopCountDown();
    GateView::SetActivePawnBoardMask(true);
    if (UiManager* manager = UiManager::Instance()) manager->ClearUi(UiLayerEnum::Popup);
    if (GateView* gate = GateViewInstance())
        gate->StartRoutine(gate->ProcessBattleResult(EndTypeOf(AbstractBattleCommand::FightData().FightType)));
    else
        engine::Log::Error("BattleTimeEndViewEvent: no gate view to show the battle's end");
    // Reached without a gate view too, so the event still finishes.
    owner->StartRoutine(FinishProcess());
}
