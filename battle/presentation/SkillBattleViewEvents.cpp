/*
 * Plays a battle item's or a lord skill's attack result on the shared presentation component. Each
 * BeginProcess starts the skill routine first and the event's own FinishProcess right after it;
 * the two run side by side, and FinishProcess polls PlayingSkillEffectCount each frame before it
 * goes on to the base class's ending. Without a component neither routine is started.
 */
#include "battle/presentation/SkillBattleViewEvents.h"

#include <vector>

#include "battle/board/GateView.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/fight/FightData.h"
#include "battle/presentation/BattleUiView.h"
#include "platform/engine/Component.h"
#include "platform/engine/Log.h"

namespace {

engine::Component* Owner(const char* kind) {
    engine::Component* owner = AbstractBattleViewEvent::Instance();
    if (!owner) engine::Log::Error(std::string(kind) + ": no presentation queue to play on");
    return owner;
}

}  // namespace

void UseItemBattleViewEvent::BeginProcess() {
    engine::Component* owner = Owner("UseItemBattleViewEvent");
    if (!owner) return;
    std::vector<int32_t> keys;
    for (const auto& [key, item] : AbstractBattleCommand::FightData().ItemInfoDic) keys.push_back(key);
    RefreshItemEvent.Invoke(keys);
    owner->StartRoutine(ProcessSkillRoutine(_attackResult, nullptr));
    // Read once here, before FinishProcess starts, so switching auto-fight during the playback
    // does not change whether this item waits.
    _waitForEffects = BattleUiView::IsAutoFighting;
    owner->StartRoutine(FinishProcess());
}

engine::Routine UseItemBattleViewEvent::FinishProcess() {
    if (_waitForEffects)
        while (PlayingSkillEffectCount > 0) co_await engine::NextFrame{};
    co_await AbstractBattleViewEvent::FinishProcess();
}

void LordSkillBattleViewEvent::BeginProcess() {
    engine::Component* owner = Owner("LordSkillBattleViewEvent");
    if (!owner) return;
    GateView::SetActivePawnBoardMask(true);
    owner->StartRoutine(ProcessSkillRoutine(_attackResult, nullptr));
    owner->StartRoutine(FinishProcess());
}

engine::Routine LordSkillBattleViewEvent::FinishProcess() {
    while (PlayingSkillEffectCount > 0) co_await engine::NextFrame{};
    ProcessActionResult(_actionResult);
    co_await AbstractBattleViewEvent::FinishProcess();
}
