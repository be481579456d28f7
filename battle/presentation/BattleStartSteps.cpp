/*
 * Coroutine steps around the start of a fight: assets are downloaded and loaded onto the board,
 * the battle page opens, and a last routine waits for the battle to run. Both routines poll a
 * static condition, so neither ends until other code makes it true.
 */
#include "battle/presentation/BattleStartSteps.h"

#include <exception>
#include <utility>

#include "battle/board/GateView.h"
#include "battle/presentation/BattleViewEventListener.h"
#include "foundation/RoutineUtils.h"
#include "platform/engine/Log.h"
#include "startup/boot/StartupHooks.h"
#include "startup/reload/NewArpManager.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"

namespace battle_start {

// The strings and lists are taken by value so that the coroutine frame owns them while it is
// suspended.
engine::Routine LoadResources(std::string map, std::vector<std::string> monsters, std::vector<std::string> heroes,
                              std::string stageId, std::string challengeBattleId, std::string who) {
    // Built outside the co_await: a temporary that owns memory inside a co_await expression is destroyed twice by
    // this compiler.
    RoutineUtils::Done done = [who](std::exception_ptr error) {
        // A null pointer means the download succeeded; otherwise rethrowing is the way to reach
        // the message.
        if (!error) return;
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            engine::Log::Error(who + ": battle download: " + e.what());
        }
    };
    // The map is moved because nothing below needs it, while the monsters are kept for the board's
    // load.
    engine::Routine download = RoutineUtils::RunThrowingIterator(
        NewArpManager::LoadBattleResource(std::move(map), monsters, {}), std::move(done));
    co_await std::move(download);
    GateView* gate = GateView::Instance();
    if (!gate) {
        engine::Log::Error(who + ": no battle board");
        co_return;
    }
    gate->LoadBattleResource(monsters, heroes, stageId, challengeBattleId, std::nullopt);
    co_await engine::WaitUntil([] { return GateView::AllResourceLoaded(); });
}

void OpenBattlePage() {
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi("BattleUiPage");
    ViewHelper::ShowComboAttackEffect();
}

engine::Routine AwaitBattleStart(std::optional<std::string> musicId, std::function<void()> started) {
    co_await engine::WaitUntil([] { return BattleViewEventListener::BattleHasStart; });
    // The default callback is empty, and calling an empty std::function throws. It runs before the
    // mask is lifted.
    if (started) started();
    ViewHelper::ShowCommonMask(false);
    if (StartupHooks::SoundManagerPlayBattleSceneBgm) StartupHooks::SoundManagerPlayBattleSceneBgm(musicId);
    ViewHelper::AfterShowBattleUiView();
}

}  // namespace battle_start
