/*
 * Measures the time since the last sign of activity on each update and starts a soft reload when
 * it grows past the limit. The timer is armed by the enter-game event and disarmed by the reload.
 * Focus state is shared with the prompt step through that step's static flags, which must be
 * written after the reload because the reload resets them.
 */
#include "startup/reload/ReloadForLongTimeNotOperate.h"

#include "battle/model/commands/AbstractBattleCommand.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "startup/boot/GameController.h"
#include "startup/boot/StartupHooks.h"
#include "startup/reload/ReloadForLongTimeNotOperatePromptLoadingItem.h"
#include "startup/reload/ReloadManager.h"

using Prompt = ReloadForLongTimeNotOperatePromptLoadingItem;

void ReloadForLongTimeNotOperate::OnEnable() {
    engine::Ref<ReloadForLongTimeNotOperate> self(this);
    _enterGameToken = GameController::EnterGameAction.Add([self] {
        if (auto* watch = self.Get()) watch->_startTimer = true;
    });
}

void ReloadForLongTimeNotOperate::OnDisable() { GameController::EnterGameAction.Remove(_enterGameToken); }

float ReloadForLongTimeNotOperate::Now() const {
    engine::Engine* engine = GetEngine();
    return engine ? static_cast<float>(engine->RealtimeSinceStartup()) : 0.0f;
}

bool ReloadForLongTimeNotOperate::PlayerActive() const {
    engine::Engine* engine = GetEngine();
    if (engine) {
        const engine::Input& input = engine->GetInput();
        if (input.PointerHeld() || input.TouchCount() > 0) return true;
    }
    // A running or lost fight is not won.
    return StartupHooks::IsAutoFighting() && AbstractBattleCommand::FightData().GetUserWin() != true;
}

void ReloadForLongTimeNotOperate::OnUpdate() {
    if (!NeedCheck) return;
    const float now = Now();
    // Until the game is entered the reference time moves along with the clock, so time spent
    // loading does not count as idle.
    if (!_startTimer) {
        _lastOperateTime = now;
        return;
    }
    if (PlayerActive()) _lastOperateTime = now;
    // The comparison is strict: with an interval of 300 and the last activity at 1000, a time of
    // 1300 does not reload yet.
    if (now - _lastOperateTime > NotOperateInterval) {
        // Objects are destroyed at the end of the frame at the earliest, so disarming first keeps
        // this watch from asking for a second reload.
        _startTimer = false;
        // The reload's resets put the prompt's flags back; what this start needs to know is set after them.
        const bool hasFocus = Prompt::HasFocus;
        ReloadManager::Reload();
        Prompt::HasFocus = hasFocus;
        Prompt::NeedLoading = true;
    }
}

void ReloadForLongTimeNotOperate::OnFocusChanged(bool focused) {
    Prompt::HasFocus = focused;
    if (Prompt::ConfirmPopupOpened) Prompt::FocusStateChanged = true;
    _lastOperateTime = Now();
}
