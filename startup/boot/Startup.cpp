#include "startup/boot/Startup.h"

#include "battle/board/PawnEffectTypes.h"
#include "battle/flow/BattleFlowCommands.h"
#include "battle/scene/ChallengeEventGiveUpView.h"
#include "features/buildings/BuildingConfirmCostGemView.h"
#include "battle/model/commands/CommandResets.h"
#include "battle/model/skills/SkillResets.h"
#include "battle/model/units/UnitResets.h"
#include "battle/presentation/BattleHudWidgetTypes.h"
#include "battle/presentation/PresentationHooks.h"
#include "battle/presentation/PresentationResets.h"
#include "battle/scene/BattleSceneTypes.h"
#include "battle/scene/WinOrLosePopup.h"
#include "features/alliance/AllianceCommands.h"
#include "features/arena/ArenaCommands.h"
#include "features/battlepass/BattlePassCommands.h"
#include "features/buildings/BuildingCommands.h"
#include "features/coop/CoopCommands.h"
#include "features/equipment/EquipmentCommands.h"
#include "features/events/EventCommands.h"
#include "features/hero_growth/HeroGrowthCommands.h"
#include "features/heroes/HeroCommands.h"
#include "features/hud/HudView.h"
#include "features/mail/MailCommands.h"
#include "features/profile/ProfileTypes.h"
#include "features/quest/QuestCommands.h"
#include "features/shop/ShopCommands.h"
#include "features/sound/SoundHooks.h"
#include "features/towers/TowerCommands.h"
#include "features/tutorial/TutorialManager.h"
#include "foundation/FoundationComponentTypes.h"
#include "foundation/StaticResetRegistry.h"
#include "gamedata/rules/RuleResets.h"
#include "gamedata/store/StoreResets.h"
#include "gamedata/units/UnitResets.h"
#include "net/NetCommands.h"
#include "net/NetComponentTypes.h"
#include "net/NetResets.h"
#include "net/NetworkManager.h"
#include "net/SaveAchievementCommand.h"
#include "net/UserDataLoadingHooks.h"
#include "net/connection/ConnectWebSocket.h"
#include "platform/engine/Engine.h"
#include "player/PlayerResets.h"
#include "startup/StartupResets.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/BootTypes.h"
#include "startup/boot/DevToolHooks.h"
#include "startup/boot/GameController.h"
#include "startup/boot/TriggerReactions.h"
#include "startup/loading/I18NLoadingItem.h"
#include "startup/loading/LoadingTypes.h"
#include "ui/UiResets.h"
#include "ui/UiStartupHooks.h"
#include "ui/dialogues/DialogueTypes.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiFrameworkTypes.h"
#include "ui/respond/AnyDataChangeListener.h"
#include "ui/widgets/UiWidgetTypes.h"

const std::vector<Startup::Registration>& Startup::Registrations() {
    // The engine registers its own component types when it is made. Component types come before the resets
    // so that nothing a scene names is missing; then the command catalogue's rows; the hooks last.
    static const std::vector<Registration> list = {
        {"FoundationComponentTypes", &RegisterFoundationComponentTypes},
        {"NetComponentTypes", &RegisterNetComponentTypes},
        {"BootTypes", &RegisterBootTypes},
        {"LoadingTypes", &RegisterLoadingTypes},
        {"UiWidgetTypes", &RegisterUiWidgetTypes},
        {"UiFrameworkTypes", &RegisterUiFrameworkTypes},
        {"UiDialogueTypes", &RegisterUiDialogueTypes},
        {"PawnEffectTypes", &RegisterPawnEffectTypes},
        {"ChallengeEventGiveUpViewType", &ChallengeEventGiveUpView::RegisterType},
        {"BuildingConfirmCostGemViewType", &BuildingConfirmCostGemView::RegisterType},
        {"SoundTypes", &RegisterSoundTypes},
        {"HudTypes", &RegisterHudTypes},
        {"ProfileTypes", &RegisterProfileTypes},
        {"WinOrLosePopupType", &WinOrLosePopup::RegisterType},
        {"BattleSceneTypes", &RegisterBattleSceneTypes},
        {"BattleHudWidgetTypes", &RegisterBattleHudWidgetTypes},
        {"FoundationResets", &RegisterFoundationResets},
        {"StoreResets", &RegisterStoreResets},
        {"RuleResets", &RegisterRuleResets},
        {"UnitRecordResets", &RegisterUnitRecordResets},
        {"BattleSkillResets", &RegisterBattleSkillResets},
        {"BattleUnitResets", &RegisterBattleUnitResets},
        {"BattleCommandResets", &RegisterBattleCommandResets},
        {"PlayerResets", &RegisterPlayerResets},
        {"NetResets", &RegisterNetResets},
        {"StartupResets", &RegisterStartupResets},
        {"UiResets", &RegisterUiResets},
        {"BattlePresentationResets", &RegisterBattlePresentationResets},
        {"NetCommands", &RegisterNetCommands},
        {"BattleFlowCommands", &RegisterBattleFlowCommands},
        {"EquipmentCommands", &RegisterEquipmentCommands},
        {"BuildingCommands", &RegisterBuildingCommands},
        {"MailCommands", &RegisterMailCommands},
        {"ShopCommands", &RegisterShopCommands},
        {"EventCommands", &RegisterEventCommands},
        {"HeroGrowthCommands", &RegisterHeroGrowthCommands},
        {"TowerCommands", &RegisterTowerCommands},
        {"CoopCommands", &RegisterCoopCommands},
        {"BattlePassCommands", &RegisterBattlePassCommands},
        {"HeroCommands", &RegisterHeroCommands},
        {"QuestCommands", &RegisterQuestCommands},
        {"ArenaCommands", &RegisterArenaCommands},
        {"AllianceCommands", &RegisterAllianceCommands},
        {"PerformanceModeHook",
         [] { ConnectWebSocket::PerformanceModeHook = [] { return GameController::PerformanceMode; }; }},
        {"ForcePostDataChangeHook", &InstallForcePostDataChangeHook},
        {"ViewHelperHooks", &InstallViewHelperHooks},
        {"BuildingHooks", &InstallBuildingHooks},
        {"GameEnteredHook",
         [] { NetworkManager::Hooks::GameEntered = [] { return AnyDataChangeListener::EnterGameBefore; }; }},
        {"UserDataLoadingHooks", &InstallUserDataLoadingHooks},
        {"LanguageHooks", &I18NLoadingItem::InstallHooks},
        {"AchievementHooks", &InstallAchievementHooks},
        {"UiStartupHooks", &InstallUiStartupHooks},
        {"TriggerReactionHooks", &InstallTriggerReactionHooks},
        {"DevToolHooks", &InstallDevToolHooks},
        {"SoundHooks", &InstallSoundHooks},
        {"TutorialHooks", &InstallTutorialHooks},
        {"BattlePresentationHooks", &InstallBattlePresentationHooks},
    };
    return list;
}

void Startup::Initialize() {
    if (serializerRegistered) return;
    for (const Registration& r : Registrations()) r.run();
    serializerRegistered = true;
}

void Startup::Attach(engine::Engine& engine) {
    engine.BeforeFirstSceneLoad.Add([] { Initialize(); });
    engine.AfterFirstSceneLoad.Add([] { AssetBundleManager::SetInternalTransform(); });
}
