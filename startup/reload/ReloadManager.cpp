#include "startup/reload/ReloadManager.h"

#include <exception>
#include <functional>

#include "foundation/StaticResetRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

const std::array<std::string_view, 312>& ReloadManager::ResetList() {
    static constexpr std::array<std::string_view, 312> list = {
        "ViewHelper", "VersionCheckLoadingItem", "TutorialManager", "SoundManager", "GestureUtil", "AttributeItemView",
        "TroopCardView", "ItemCardView", "HeroCardView", "ReceiveTroopCard", "SummonShowView", "DropItemCardView",
        "StageWinPageView", "LanguageButton", "HeadPortraitItemView", "ProvinceView", "AscensionPageView",
        "EditTeamPageView", "HeroCompareUtils", "ReceiveHeroCard", "ReceiveHeroListView", "TeamGroupView",
        "TeamItemView", "ColorSpriteImageSkeleton", "BuildingActionListener", "BuildingListItem", "BuildingPropertyItem",
        "BuildingSmallProperty", "BuildingView", "CostItemBox", "CostResourceBox", "BattleBuffItemRenderer",
        "BattleUiView", "ComboAttackNumberEffect", "GateView", "HeroView", "ItemView", "MonsterView", "PawnView",
        "PlayerLevelUpAttrItemCard", "PlayerLevelUpRewardsItemCard", "RestraintHarmEffect", "AbstractBattleViewEvent",
        "BattleViewEventListener", "AllianceMembersItem", "AllianceSearchItem", "I18NText",
        "MinWidthHeightRateUiContainer", "RangeRectGetter", "SafeAreaUiAdjuster", "UiLayer", "ImageText", "Messenger",
        "I18NLoadingItem", "LoadingItemBase", "OtpTablesLoadingItem", "UserDataUpdateManager", "StageWinPageModelView",
        "PlotModelView", "ProvinceModelView", "EditTeamPageModelView", "BuildingModelView", "ResearchListPageModelView",
        "MonsterModelView", "UserData", "AbstractUserCommand", "BuildingCollectCommand", "PveFightCommand",
        "PveReviveConsumeGemCommand", "GdsManager", "AbstractCommand", "AbstractChatCommand", "Attacker",
        "AbstractBattleCommand", "AbstractAllianceCommand", "I18N", "Foundation::Utility", "AnyDataChangeListener",
        "TutorialEventListener", "TutorialView", "SummonTouchControl", "StageModesSelectView",
        "ReloadForLongTimeNotOperatePromptLoadingItem", "JsonEditor", "BattleSceneView", "CollectFlyAnimationManager",
        "ItemPropView", "ConnectLoadingItem", "UiEffectHelper", "GdsAbstractFighter", "ViewRespondListener",
        "CollectHeroTroopShowView", "StageDefeatPageView", "HudView", "HeroOrTroopSortPanel", "SwapHeroTroopView",
        "CommonNoticeTip", "ForcePopUpManager", "ReloadForLongTimeNotOperate", "StringValueEditor", "TableView",
        "BuildingPopupButton", "CityCamera", "MovingBuildingView", "HeroManaHpProgress", "ManaHpProgress", "Clickable",
        "EventsPoster", "ShowChangingUiBase", "HyperText", "SpecialScrollRect", "StoreItemModelView",
        "TitanFightBeginCommand", "TitanFightEndCommand", "UiManager", "QuestSceneView", "QuestSetItemView",
        "QuestSetItemModelView", "QuestStageItemModelView", "TroopDetailPageView", "SummonAdPopupItem",
        "DropTroopCardView", "LoginRewardCardView", "LoginRewardView", "AllianceTitansView", "TitanPositionOnMapView",
        "SdkInitLoadingItem", "EffectClip", "ObjectAttrType", "NetworkConnectWebSocketSingleton", "DataLogUtility",
        "ChoiceHeadPortraitPanelView", "StoryLineModelView", "SceneController", "AccountData", "LoginManager",
        "ChargeManager", "EditNameView", "BuildingConfirmCostGemView", "GameController", "ChannelAccountManager",
        "EquipmentFilterManager", "ChatData", "TeamGroupItemSlot", "EditTeamTopHeroSlot", "EditTeamTopTroopSlot",
        "EditTeamTopItemSlot", "AssetBundleManager", "AllianceNoticeInfo", "ArenaChallengeView", "CommonTeamItem",
        "SummonHeroAttView", "QuestClickableButton", "MapCamera", "HeroDetailPageView", "AllianceFlagItemCard",
        "AllianceIconItemCard", "UserSummonCommand", "ArenaRecordItem", "DropItemView", "LeaderBoardRewardsItemCardView",
        "LeaderBoardRewardsTopItemView", "RankingListItemView", "HistoryCharItemView", "BookModelView",
        "HistoryStageItemModelView", "ReplyLetterPopupModelView", "BattleUnitModelViewObject", "ChatInfo", "RankingData",
        "RankingMemberInfo", "BattleUiModelView", "ChallengeEventGiveUpView", "ChallengeEventStageResultModelView",
        "MainThreadDelegateAction", "SummonHeroReceive", "UiLordSkill", "OneTimePackagePopupItem",
        "ReplyPopAnimListener", "LevelUpPageView", "RankingRewardsCardView", "ChallengeEventStageItem",
        "StageSkillButton", "ConnectWebSocket", "GoNow", "ClickEffect", "CommonData", "AwardPoolItemCardView",
        "RecentActivityItemView", "HeroConsumeItem", "ChargeMaskView", "CommonReceivePopupView", "SeasonEventPopupItem",
        "ToadLockItem", "ToadRecordItem", "ToadUnLockItem", "TaskItemCard", "ExchangeShopEntryView", "ExchangeShopView",
        "ChallengeEventStageResultView", "NotEnoughResourcesView", "ChallengeBattleHeroCardView",
        "ChallengeBattleFightEndCommand", "ChoiceItemDetailsView", "ChoiceItemYieldCardView", "FriendRewardItemView",
        "InviteRedPointManager", "InviterRewardItemView", "InvitesPopupModelView", "SummonShowEffectView",
        "CollectFundRewardView", "SummonShowModelView", "GdsLoadingItem", "ClaimFreeSkuCommand", "GdsEquipmentSetting",
        "AssetCatalogueInitLoadingItem", "PrepareEnterGameBaseAssetsLoadingItem", "NewMessenger",
        "TrainTowerFightEndCommand", "CommonMask", "EventDrawPopView", "PveListView", "LatticeSimulation",
        "PveListRedPointListener", "ArenaFightEndCommand", "GdsEquipmentBuff", "PveDropCommand", "GveMapViewManager",
        "SeasonEventStyleView", "HopscotchPopView", "PictorialBookSkipItemView", "EquipmentDetailPopupView",
        "EquipmentWearPopupView", "UiYield", "CommonTeamPageModelView", "WorldBossChallengeTimesResetCommand",
        "WorldBossFightBeginCommand", "WorldBossFightEndCommand", "WorldBossStateCheckCommand",
        "ResetTrainTowerStateCommand", "RankArenaFightEndCommand", "GveFightEndCommand", "LoginLoadingItem",
        "GvgTeamView", "GvgTeamModelView", "TournamentFightEndCommand", "GdsPawnParameter", "GvgScouter",
        "BattlePassDailyTaskItem", "BattlePassTaskItem", "SignItemView", "SignView", "EventView",
        "QuickSelectHeroCardView", "QuickSelectHeroPopupView", "GveHeroCardView", "EquipmentDecomposeItemCard",
        "EquipmentDecomposeListView", "EquipmentEnhanceView", "QuickSelectEquipmentPopupView",
        "ChallengeEventTopBannerView", "ChallengeEventView", "NotEnoughResourcesForFoodOrIronItemView",
        "NotEnoughResourcesForFoodOrIronView", "BattlePassPopView", "BattlePassUpgradePopupView", "BattlePassView",
        "SkillPlayProgress", "RankArenaMissionItemView", "ModelViewRespondListener", "BattleState", "GvgFightEndCommand",
        "RegularCheckNewBundles", "AllianceGvgView", "CommonTeamItemBigCard", "PlayerInfoHeroAndTroopItemCard",
        "BattleSkill", "GvgFightBeginCommand", "CommonPersistentData", "ChoosePinItemView", "ChooseFrameItemView",
        "TalentItem", "WharfView", "TalentPath", "TalentView", "SummonView", "PopupMailView", "EquipmentCardStandard",
        "WatchTowerCollectResPopView", "AdsManager", "EventTowerFightEndCommand", "BriefBattleLogItem", "TeamShareView",
        "EquipmentExchangeSelectPopupView", "CanSuspendMainThreadDelegateAction", "SpQuestStageItemModelView",
        // The float tips' hide-all event.
        "FloatView",
        // The round settlement's trace of the battle on screen.
        "RoundSettlementBattleViewEvent",
        // The arena's player row: its challenge event and cached row template.
        "ArenaPlayerBriefInfoItem",
        // The defender formation pop-up's choice event.
        "DefenderFormationSettingMainView",
        // The lucky bag's main-screen button: its expiry notice.
        "FuDaiHudButton",
        // The special quest board's notice to its stage items, and the set pop-up's close notice.
        "SpQuestStageListBoardView", "SpQuestPopupItemView",
        // The question tower's answer rows: their change notice.
        "QuestionTowerItemView",
        // The alliance mission pages' events: the hub's red marks and its tab change.
        "AllianceMissionActivityView", "AllianceMissionTaskView",
        // The war map's manager and camera (the live instance and the focus event), the war team menu's open
        // menu and the war HUD's return scene: each would outlive the scene the reload destroys.
        "GvgSceneManager", "GvgCamera", "GvgTeamMenuView", "GvgHudView",
        // The SP training's cost view: its cached template of a material entry, released with the scene.
        "SpTrainCraftCostView",
        // The model-view base keeps static state too; it follows the list.
        "ModelViewBase",
    };
    return list;
}

void ReloadManager::OnCreate() { _loadSceneName = LoadSceneName; }

void ReloadManager::ResetStaticFields() {
    for (std::string_view name : ResetList()) {
        std::function<void()> reset = StaticResetRegistry::Find(name);
        if (!reset) continue;
        try {
            reset();
        } catch (const std::exception& e) {
            engine::Log::Error("ReloadManager: the static reset of " + std::string(name) + " failed: " + e.what());
        } catch (...) {
            engine::Log::Error("ReloadManager: the static reset of " + std::string(name) + " failed");
        }
    }
}

void ReloadManager::Reload() {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) {
        engine::Log::Error("ReloadManager: no engine to reload");
        return;
    }
    // Without a scene to load again the reload would leave the client with none: nothing is destroyed.
    if (_loadSceneName.empty()) {
        engine::Log::Error("ReloadManager: no scene to reload into; the reload is not done");
        return;
    }
    // Destruction takes effect at the end of the frame; the tween runner's node is exempt.
    engine->DestroyAllForReload();
    engine->SetTimeScale(1.0);
    ResetStaticFields();
    // Memory of destroyed objects is reclaimed at the end of the frame; what nothing references goes now.
    engine->UnloadUnusedAssets();
    engine->LoadScene(_loadSceneName);
}
