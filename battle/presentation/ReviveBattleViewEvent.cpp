/*
 * Returns the display to a running battle after a revival: it lowers the win-or-lose flag, which a
 * settled battle end raises, before health and buff results play, and then starts the ending
 * routine.
 */
#include "battle/presentation/ReviveBattleViewEvent.h"

#include "battle/board/GateView.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/fight/FightData.h"
#include "battle/model/units/BattleUnit.h"
#include "platform/engine/Component.h"
#include "platform/engine/Log.h"

void ReviveBattleViewEvent::BeginProcess() {
    engine::Component* owner = Instance();
    if (!owner) {
        engine::Log::Error("ReviveBattleViewEvent: no presentation queue to play on");
        return;
    }
    GateView::IsWinOrLose = false;
    // Health is read from the model at this point, so the bars get the restored values.
    for (const auto& hero : AbstractBattleCommand::FightData().Heroes)
        if (hero) WarriorHpChangeEvent.Invoke(hero->Guid, hero->Health(), nullptr);
    ProcessActionResults(_clearBuffActionResults);
    owner->StartRoutine(FinishProcess());
}
