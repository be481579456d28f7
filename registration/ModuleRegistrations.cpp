/*
 * Gathers the start-up registrations of the whole program into one ordered table and hands that
 * table to Startup. Each row pairs a name with a function that takes no arguments; some functions
 * register types, resets, commands or screens, others install hooks that connect two classes. The
 * table is built on first use and shared afterwards, so reading it and installing it work on the
 * same list. A module that should take part in start-up needs its header included here and a row
 * in the table.
 */
#include "registration/ModuleRegistrations.h"

#include "battle/board/BattleBoardTypes.h"
#include "battle/board/PawnEffectTypes.h"
#include "battle/flow/BattleFlowCommands.h"
#include "battle/scene/ChallengeEventGiveUpView.h"
// The pop-ups around a fight.
#include "battle/model/commands/CommandResets.h"
#include "battle/model/skills/SkillResets.h"
#include "battle/model/units/UnitResets.h"
#include "battle/presentation/BattleHudWidgetTypes.h"
#include "battle/presentation/PresentationEventKinds.h"
#include "battle/presentation/PresentationHooks.h"
#include "battle/presentation/PresentationResets.h"
#include "battle/scene/BattlePopupTypes.h"
#include "battle/scene/BattleSceneTypes.h"
#include "battle/scene/WinOrLosePopup.h"
#include "features/alliance/chat/ChatCommands.h"
#include "features/alliance/chat/ChatScreens.h"
#include "features/alliance/commands/AllianceCommands.h"
#include "features/alliance/missions/AllianceMissionCommands.h"
#include "features/alliance/missions/AllianceMissionScreens.h"
#include "features/alliance/screens/AllianceScreens.h"
#include "features/alliancewar/screens/AllianceWarScreens.h"
#include "features/analytics/AnalyticsRegistration.h"
#include "features/arena/ArenaCommands.h"
#include "features/arena/challenge/ArenaChallengeRegistration.h"
#include "features/arena/junior/ArenaJuniorRegistration.h"
#include "features/arena/match/ArenaMatchRegistration.h"
#include "features/arena/ranked/ArenaRankedRegistration.h"
#include "features/arena/tournament/ArenaTournamentRegistration.h"
#include "features/armsrace/ArmsRaceRegistration.h"
#include "features/battlelog/BattleLogRegistration.h"
#include "features/buildings/BuildingConfirmCostGemView.h"
#include "features/buildings/commands/BuildingCommands.h"
#include "features/campaign/cards/CampaignCardTypes.h"
#include "features/challengebattle/ChallengeBattleCommands.h"
#include "features/challengebattle/ChallengeBattleScreens.h"
#include "features/challengeevent/ChallengeEventCommands.h"
#include "features/challengeevent/ChallengeEventView.h"
#include "features/coop/CoopCommands.h"
#include "features/coop/coop/GveMapRegistration.h"
#include "features/coop/titan/TitanRegistration.h"
#include "features/coop/worldboss/WorldBossRegistration.h"
#include "features/equipment/EquipmentCommands.h"
#include "features/events/EventCommands.h"
#include "features/events/hub/EventHubRegistration.h"
#include "features/events/luckydraw/LuckyDrawCommands.h"
#include "features/events/luckydraw/LuckyDrawRegistration.h"
#include "features/events/scheduled/ScheduledTaskRegistration.h"
#include "features/events/seasonevent/SeasonEventRegistration.h"
#include "features/events/spseason/SpSeasonRegistration.h"
#include "features/eventtower/EventTowerCommands.h"
#include "features/eventtower/EventTowerPopups.h"
#include "features/hero_growth/HeroGrowthCommands.h"
#include "features/heroes/HeroesRegistration.h"
#include "features/history/HistoryRegistration.h"
#include "features/hopscotch/HopscotchCommands.h"
#include "features/hopscotch/HopscotchScreens.h"
#include "features/hud/HudView.h"
#include "features/invites/InvitesRegistration.h"
#include "features/luckybag/LuckyBagRegistration.h"
#include "features/mail/MailCommands.h"
#include "features/mail/MailScreens.h"
#include "features/onlinetreasure/OnlineTreasureRegistration.h"
#include "features/profile/ProfileCommands.h"
#include "features/profile/ProfileTypes.h"
#include "features/quest/QuestCommands.h"
#include "features/questiontower/QuestionTowerRegistration.h"
#include "features/ranking/RankingRegistration.h"
#include "features/shop/ShopCommands.h"
#include "features/shop/ads/AdsScreens.h"
#include "features/shop/exchange/ExchangeShopCommands.h"
#include "features/shop/exchange/ExchangeShopScreens.h"
#include "features/shop/fund/FundCommands.h"
#include "features/shop/fund/FundRegistration.h"
#include "features/shop/gemdeal/GemDealRegistration.h"
#include "features/shop/package/ChoicePackageRegistration.h"
#include "features/shop/package/ClaimAccrueRewardCommand.h"
#include "features/shop/package/CyclePackageRegistration.h"
#include "features/shop/package/OneTimePackageRegistration.h"
#include "features/shop/pass/PassRegistration.h"
#include "features/sound/SoundHooks.h"
#include "features/summon/SummonCommands.h"
#include "features/summon/SummonScreens.h"
#include "features/teamshare/TeamShareRegistration.h"
#include "features/towers/TowerCommands.h"
#include "features/traintower/TrainTowerCommands.h"
#include "features/traintower/TrainTowerScreens.h"
#include "features/tutorial/SaveTutorialCommand.h"
#include "features/tutorial/TutorialManager.h"
#include "features/tutorial/TutorialTypes.h"
#include "features/wanted/WantedRegistration.h"
#include "features/welfare/battlepass/BattlePassCommands.h"
#include "features/welfare/battlepass/BattlePassScreens.h"
#include "features/welfare/hub/WelfareHubRegistration.h"
#include "features/welfare/loginreward/LoginRewardCommand.h"
#include "features/welfare/loginreward/LoginRewardView.h"
#include "features/welfare/sign/SignCommands.h"
#include "features/welfare/sign/SignPopViews.h"
#include "features/welfare/toad/ToadRegistration.h"
#include "foundation/StaticResetRegistry.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "foundation/game/FoundationResets.h"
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
#include "net/connection/GameConfig.h"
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
#include "ui/forcepopup/ForcePopUpManager.h"
#include "ui/framework/UiFrameworkTypes.h"
#include "ui/respond/AllianceChatRoutes.h"
#include "ui/respond/AnyDataChangeListener.h"
#include "ui/respond/BattleRespondReactions.h"
// The event and casual mode response rows.
#include "ui/respond/EventRespondReactions.h"
#include "ui/respond/HeroEquipmentRoutes.h"
#include "ui/respond/WarCoopBossRoutes.h"
// The purchase, offer, shop, pass and daily reward response rows.
#include "ui/respond/MailTaskRoutes.h"
#include "ui/respond/PassRespondReactions.h"
#include "ui/respond/PurchaseRespondReactions.h"
#include "ui/respond/RankingProfileRoutes.h"
#include "ui/widgets/UiWidgetTypes.h"
// Forced pop-up commands and kinds.
#include "features/alliance/screens/AlliancePopInfos.h"
#include "features/arena/ArenaPopInfos.h"
#include "features/coop/CoopPopInfos.h"
#include "features/events/EventPopInfos.h"
#include "features/profile/FeedbackPopupInfo.h"
#include "features/shop/ShopPopInfos.h"
#include "ui/forcepopup/ForcePopCommands.h"
#include "ui/forcepopup/ForcePopupTypes.h"
// The campaign.
#include "features/arena/ranked/RankArenaMissionItemView.h"
#include "features/campaign/CampaignRegistration.h"
#include "features/tasks/ActivityTaskView.h"
#include "features/tasks/TaskCommands.h"

// Building the list runs none of the registrations; it stores function addresses and a few lambdas
// without captures. The static local is initialised once, on the first call, and the language
// makes that initialisation thread-safe. Naming each function here also makes the linker need its
// definition, so no module depends on a static object registering itself. The hooks for
// PerformanceMode and EnterGameBefore return the static's value when they are called, not its
// value at installation, so later changes are seen.
const std::vector<Startup::Registration>& ModuleRegistrations() {
    using Registration = Startup::Registration;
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
        {"BattleBoardTypes", &RegisterBattleBoardTypes},
        {"ChallengeEventGiveUpViewType", &ChallengeEventGiveUpView::RegisterType},
        {"BattlePopupTypes", &RegisterBattlePopupTypes},
        {"BuildingConfirmCostGemViewType", &BuildingConfirmCostGemView::RegisterType},
        {"SoundTypes", &RegisterSoundTypes},
        {"AnalyticsTypes", &RegisterAnalyticsTypes},
        {"HudTypes", &RegisterHudTypes},
        {"EventHub", &RegisterEventHub},
        {"ProfileTypes", &RegisterProfileTypes},
        {"WinOrLosePopupType", &WinOrLosePopup::RegisterType},
        {"BattleSceneTypes", &RegisterBattleSceneTypes},
        {"ForcePopUpManagerType", &ForcePopUpManager::RegisterType},
        {"BattleHudWidgetTypes", &RegisterBattleHudWidgetTypes},
        {"CampaignCardTypes", &RegisterCampaignCardTypes},
        {"TutorialTypes", &RegisterTutorialTypes},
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
        {"MailScreens", &RegisterMailScreens},
        {"History", &RegisterHistory},
        {"Invites", &RegisterInvites},
        {"ShopCommands", &RegisterShopCommands},
        {"SummonCommands", &RegisterSummonCommands},
        {"SummonScreens", &RegisterSummonScreens},
        {"EventCommands", &RegisterEventCommands},
        {"ScheduledTaskScreens", &RegisterScheduledTaskScreens},
        {"SeasonEventScreens", &RegisterSeasonEventScreens},
        {"LuckyDrawCommands", &RegisterLuckyDrawCommands},
        {"LuckyDrawScreens", &RegisterLuckyDrawScreens},
        {"SpSeason", &RegisterSpSeason},
        {"LuckyBag", &RegisterLuckyBag},
        {"OnlineTreasure", &RegisterOnlineTreasure},
        {"HopscotchCommands", &RegisterHopscotchCommands},
        {"HopscotchScreens", &RegisterHopscotchScreens},
        {"ArmsRace", &RegisterArmsRace},
        {"Wanted", &RegisterWanted},
        {"QuestionTower", &RegisterQuestionTower},
        {"ExchangeShopCommands", &RegisterExchangeShopCommands},
        {"ExchangeShopScreens", &RegisterExchangeShopScreens},
        {"GemDealCommands", &RegisterGemDealCommands},
        {"GemDealScreens", &RegisterGemDealScreens},
        {"CyclePackageCommands", &RegisterCyclePackageCommands},
        {"CyclePackageScreens", &RegisterCyclePackageScreens},
        {"ChoicePackageCommands", &RegisterChoicePackageCommands},
        {"ChoicePackageScreens", &RegisterChoicePackageScreens},
        {"AccrueRewardCommands", &RegisterAccrueRewardCommands},
        {"OneTimePackageCommands", &RegisterOneTimePackageCommands},
        {"OneTimePackageScreens", &RegisterOneTimePackageScreens},
        {"AdsScreens", &RegisterAdsScreens},
        {"PassScreens", &RegisterPassScreens},
        {"FundCommands", &RegisterFundCommands},
        {"FundScreens", &RegisterFundScreens},
        {"HeroGrowthCommands", &RegisterHeroGrowthCommands},
        {"TowerCommands", &RegisterTowerCommands},
        {"ChallengeEventCommands", &RegisterChallengeEventCommands},
        {"ChallengeEventScreens", &RegisterChallengeEventScreens},
        {"ChallengeBattleCommands", &RegisterChallengeBattleCommands},
        {"ChallengeBattleScreens", &RegisterChallengeBattleScreens},
        {"EventTowerCommands", &RegisterEventTowerCommands},
        {"EventTowerPopups", &RegisterEventTowerPopups},
        {"TrainTowerCommands", &RegisterTrainTowerCommands},
        {"TrainTowerScreens", &RegisterTrainTowerScreens},
        {"CoopCommands", &RegisterCoopCommands},
        {"BattlePassCommands", &RegisterBattlePassCommands},
        {"BattlePassScreens", &RegisterBattlePassScreens},
        {"ToadPackage", &RegisterToadPackage},
        {"WelfareHubScreens", &RegisterWelfareHubScreens},
        {"SignCommands", &RegisterSignCommands},
        {"SignScreens", &RegisterSignScreens},
        {"LoginRewardCommands", &RegisterLoginRewardCommands},
        {"LoginRewardScreens", &RegisterLoginRewardScreens},
        {"Heroes", &RegisterHeroes},
        {"QuestCommands", &RegisterQuestCommands},
        {"ArenaCommands", &RegisterArenaCommands},
        {"ArenaChallenge", &RegisterArenaChallenge},
        {"ArenaMatch", &RegisterArenaMatch},
        {"ArenaJunior", &RegisterArenaJunior},
        {"ArenaRanked", &RegisterArenaRanked},
        {"ArenaTournament", &RegisterArenaTournament},
        {"ProfileCommands", &RegisterProfileCommands},
        {"TutorialCommands", &RegisterTutorialCommands},
        {"BattleLog", &RegisterBattleLog},
        {"TeamShare", &RegisterTeamShare},
        {"Ranking", &RegisterRanking},
        {"AllianceCommands", &RegisterAllianceCommands},
        {"ChatCommands", &RegisterChatCommands},
        {"AllianceMissionCommands", &RegisterAllianceMissionCommands},
        {"AllianceScreens", &RegisterAllianceScreens},
        {"AllianceMissionScreens", &RegisterAllianceMissionScreens},
        {"AllianceWarScreens", &RegisterAllianceWarScreens},
        {"ChatScreens", &RegisterChatScreens},
        {"TitanViews", &RegisterTitanViews},
        {"WorldBossViews", &RegisterWorldBossViews},
        {"GveMapTypes", &RegisterGveMapTypes},
        {"ForcePopCommands", &RegisterForcePopCommands},
        {"ForcePopupTypes", &RegisterForcePopupTypes},
        {"AlliancePopupKinds", &RegisterAlliancePopupKinds},
        {"ArenaPopupKinds", &RegisterArenaPopupKinds},
        {"CoopPopupKinds", &RegisterCoopPopupKinds},
        {"EventPopupKinds", &RegisterEventPopupKinds},
        {"ProfilePopupKinds", &RegisterProfilePopupKinds},
        {"ShopPopupKinds", &RegisterShopPopupKinds},
        // The response listener's routing rows, one registration per area.
        {"WarCoopBossRoutes", &RegisterWarCoopBossRoutes},
        {"HeroEquipmentRoutes", &RegisterHeroEquipmentRoutes},
        {"BattleRespondRoutes", &RegisterBattleRespondRoutes},
        // The event and casual mode response rows.
        {"EventRespondRoutes", &RegisterEventRespondRoutes},
        // The purchase, offer, shop, pass and daily reward response rows.
        {"PurchaseRespondRoutes", &RegisterPurchaseRespondRoutes},
        {"PassRespondRoutes", &RegisterPassRespondRoutes},
        // The mail, task, ranking, arena-lookup, profile and push response rows.
        {"MailTaskRoutes", &RegisterMailTaskRoutes},
        {"RankingProfileRoutes", &RegisterRankingProfileRoutes},
        // The alliance and chat response rows.
        {"AllianceChatRoutes", &RegisterAllianceChatRoutes},
        {"PerformanceModeHook",
         [] { ConnectWebSocket::PerformanceModeHook = [] { return GameController::PerformanceMode; }; }},
        {"ForcePostDataChangeHook", &InstallForcePostDataChangeHook},
        {"AnyDataChangeHook", &AnyDataChangeListener::InstallHolderHook},
        {"ViewHelperHooks", &InstallViewHelperHooks},
        {"BuildingHooks", &InstallBuildingHooks},
        {"GameEnteredHook",
         [] { NetworkManager::Hooks::GameEntered = [] { return AnyDataChangeListener::EnterGameBefore; }; }},
        {"AddressableAddressListHook",
         [] {
             // Two steps are nested here: running the row only stores this inner function in
             // GameConfig, and the address list is touched later, when GameConfig's function is
             // called. The parameter is taken by value, so the function owns its vector and may
             // empty it.
             GameConfig::StoreAddressableAddressList = [](std::vector<std::string> addresses) {
                 // Replaces the whole list instead of appending, so after a second call only the
                 // newer addresses remain. The move hands over the strings without copying them.
                 AssetBundleManager::ContentAddressList = std::move(addresses);
             };
         }},
        {"UserDataLoadingHooks", &InstallUserDataLoadingHooks},
        {"LanguageHooks", &I18NLoadingItem::InstallHooks},
        {"AchievementHooks", &InstallAchievementHooks},
        {"UiStartupHooks", &InstallUiStartupHooks},
        {"TriggerReactionHooks", &InstallTriggerReactionHooks},
        {"DevToolHooks", &InstallDevToolHooks},
        {"SoundHooks", &InstallSoundHooks},
        {"AnalyticsHooks", &InstallAnalyticsHooks},
        {"TutorialHooks", &InstallTutorialHooks},
        {"BattlePresentationHooks", &InstallBattlePresentationHooks},
        // The campaign.
        {"Campaign", &RegisterCampaign},
        // The presentation queue's event kinds.
        {"PresentationEventKinds", &RegisterPresentationEventKinds},
        // The main-task commands.
        {"TaskCommands", &RegisterTaskCommands},
        // The task pages, the guide line and its HUD entry, and the activity mission card.
        {"TaskScreens", &RegisterTaskScreens},
        {"ArenaMissionCard", &RegisterRankArenaMissionCard},
    };
    // Returns a reference to the static list, so callers share one vector and pay for no copy. It
    // stays valid until static objects are destroyed at exit, and const keeps callers from
    // changing rows or their order.
    return list;
}

// Passes the complete list on in table order, so the place of a row in the table is the only
// ordering given here. This function keeps no state of its own: the list is built once, but each
// call hands it over again.
void InstallModuleRegistrations() { Startup::InstallRegistrations(ModuleRegistrations()); }
