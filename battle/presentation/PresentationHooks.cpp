#include "battle/presentation/PresentationHooks.h"

#include <memory>

#include "battle/presentation/BattleUiModelView.h"
#include "battle/presentation/BattleUiView.h"
#include "battle/presentation/HeroView.h"
#include "battle/presentation/ManaEffect.h"
#include "net/LoginManager.h"
#include "net/records/BattleLog.h"
#include "startup/boot/StartupHooks.h"

void InstallBattlePresentationHooks() {
    LoginManager::Hooks::SendFightFailedCommand = [](int64_t time, const BattleLog& log, bool fromStash) {
        BattleUiModelView::SendFightFailedCommand(time, std::make_shared<BattleLog>(log), fromStash);
    };
    // The mana orbs fly to the hero cards.
    ManaEffect::HeroViewPosition = [](std::string_view guid) { return HeroView::GetScenePosition(guid); };
    // The idle-reload watcher reads the battle page's auto-fight mirror.
    StartupHooks::BattleUiViewIsAutoFighting = [] { return BattleUiView::IsAutoFighting; };
}
