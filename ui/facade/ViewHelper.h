#pragma once
// The facade through which features open the common screens: each operation fills the screen's parameter
// record and hands it to the UI manager by name, or shows a named UI object outside the screen registry. A few
// operations decide first (which of two screens, whether a confirmation comes first, whether anything shows).
// The component itself lives in the scene; while it is active the paged lists move through its tween. Every
// operation is static and needs only the UI manager of the scene (without one nothing opens).
//
// It is also where views find the scene's cameras and UI roots (looked up by node name, cached until the node
// is destroyed or the soft reload clears them), convert world positions to UI positions, take nodes from the
// engine's pool and give them back, and reach the battle board's and the city's templates. The battle views
// stand above ui: their templates reach the facade through GateViewTemplates, which the gate view fills, and
// their components are handed out as found by their registered type names.
//
// Float tips: once every loading step has completed, the component loads one panel template per kind of tip;
// ShowNormalFloatWindow makes each panel once on the Popup layer, under its node name, and hands it out again
// for every later tip of the kinds that share it.

#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "foundation/ResourceUnit.h"
#include "foundation/RoutineUtils.h"
#include "foundation/SceneSingleton.h"
#include "gamedata/records/campaign/GdsTask.h"
#include "gamedata/records/events/GdsWanted.h"
#include "gamedata/rules/PlayerResourceEnum.h"
#include "gamedata/settings/BuildingEnum.h"
#include "platform/engine/AssetCatalogue.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Node.h"
#include "platform/engine/Routine.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/pool/ObjectPool.h"
#include "platform/engine/render/Material.h"
#include "player/PlayerEnums.h"
#include "ui/framework/AsyncLoadResourceList.h"
#include "ui/framework/UiLayerEnum.h"
#include "ui/params/AllianceParams.h"
#include "ui/params/BuildingParams.h"
#include "ui/params/HeroGrowthParams.h"
#include "ui/params/LeaderBoardParams.h"
#include "ui/params/MallViewIps.h"
#include "ui/params/StageResultParams.h"
#include "ui/widgets/FloatViewType.h"

class Cost;
class EquipmentData;
class FloatView;
class TutorialInstruction;
class TroopData;
class Yield;
class YieldItemCyclePackageDiscount;
struct HeroLevelUpOrAscendParam;
enum class BuildingEnum : int32_t;
enum class ElementEnum : int32_t;
enum class GdsEnumMonsterType : int32_t;

// The battle board's node templates as the gate view holds them; the gate view sets each to its handle when it
// loads, before the battle's helpers below are used. Null until then.
struct GateViewTemplateSlots {
    using Handle = const ResourceUnit<engine::Template>*;
    // Health and mana bars.
    Handle NormalMonsterHpManaInfo = nullptr;
    Handle BossMonsterHpManaInfo = nullptr;
    Handle BigBossMonsterHpManaInfo = nullptr;
    Handle WorldBossHpManaInfo = nullptr;
    Handle TitanMonsterHpManaInfo = nullptr;
    Handle SoldierResource = nullptr;
    Handle BombFireResource = nullptr;
    // Bomb crosses by element.
    Handle PawnYellowCrossResource = nullptr;
    Handle PawnPurpleCrossResource = nullptr;
    Handle PawnRedCrossResource = nullptr;
    Handle PawnBlueCrossResource = nullptr;
    Handle PawnGreenCrossResource = nullptr;
};

class ViewHelper : public SceneSingleton<ViewHelper> {
public:
    using NodeAction = std::function<void(engine::Node*)>;
    using DataAction = std::function<void(const std::any&)>;

    using ComponentAction = std::function<void(engine::Component*)>;
    using MaterialAction = std::function<void(engine::MaterialPtr)>;

    // Screen-grid positions, filled when the component is created: point j of row i is (W / 18 * i,
    // H / 32 * j, 0) on a screen of W by H pixels, so the grid runs from (0, 0) to (W, H).
    static constexpr size_t PosRowCount = 19;
    static constexpr size_t PosColumnCount = 33;
    static inline std::vector<std::vector<engine::Vector3>> PosArray =
        std::vector<std::vector<engine::Vector3>>(PosRowCount);
    // Kept for the rest of the run (LoadNoneDestroyedRoutine): the map's plot and plot-path templates and the
    // grey UI material.
    static inline std::shared_ptr<ResourceUnit<engine::Template>> PlotViewResource;
    static inline std::shared_ptr<ResourceUnit<engine::Template>> PlotPathResource;
    static inline std::shared_ptr<ResourceUnit<engine::Material>> UiGrayMaterialResource;
    std::shared_ptr<AsyncLoadResourceList<engine::Template>> NoneDestroyedResourceList;
    // Set in the scene: the target frame rate, the monster placement units and the bomb fire colours
    // (index = element - 1).
    int32_t Fps = 60;
    float MonsterHeightUnitField = 1.0f;
    float MonsterDepthUnitField = 1.0f;
    std::vector<engine::Color> BombFireColors;
    static inline GateViewTemplateSlots GateViewTemplates;

    static constexpr const char* BuildingRootPath = "Building/Templates/";
    static constexpr const char* BattleCommonTemplatesPath = "BattleCommon/Templates/";
    static constexpr const char* MinionItemPath = "BattleCommon/Templates/MinionItem";
    static constexpr const char* ComboAttackEffectName = "ComboAttackEffect";
    static constexpr const char* DoubleManaEffectName = "DoubleManaEffect";
    // The battle views' registered type names.
    static constexpr const char* ManaHpProgressType = "ManaHpProgress";
    static constexpr const char* MinionViewType = "MinionView";
    static constexpr const char* BuildingViewType = "BuildingView";
    // The animator triggers that views fire when they prepare and when they show.
    static constexpr int32_t Preparing = engine::Animator::StringToHash("Preparing");
    static constexpr int32_t Show = engine::Animator::StringToHash("Show");

    // The named UI object that shows an item's use (not a registered screen) and its template folder.
    static constexpr const char* UseItemConfirmationPopupViewName = "UseItemConfirmationPopupView";
    static constexpr const char* UseItemConfirmationPopupViewPath = "Bag/UseItemConfirmationPopupView/Templates/";
    // The device-wide setting that records that the rare-wear notice was shown.
    static constexpr const char* WearRareEquipmentKey = "WearRareEquipment";
    // A purchase whose only reward is this item shows no pop-up.
    static constexpr const char* GemPointItemId = "u-p-gem_point";
    // From this grow star on a decomposed hero asks for confirmation.
    static constexpr int32_t DecomposeConfirmGrowStar = 30;

    // Tweens the node's local x to posX over `time` seconds.
    static void SpecialScrollRectHorizontalMoveMethod(engine::Node* transform, float posX, float time);

    // Named UI objects. A registered node of that name is set active or not, moved last among its siblings
    // and handed to action; otherwise the template path + name is loaded, created active under that name,
    // added to the layer, moved last and handed to action.
    static void ShowUi(const std::string& path, const std::string& name, UiLayerEnum uiLayerEnum, bool isActive,
                       NodeAction action = nullptr);
    // Sets the registered node of that name active or not; nothing without one.
    static void ShowUi(const std::string& name, bool isShow);
    static void HideUi(const std::string& name);

    // Screen openers.
    static void ShowPlayerPopInfoView(const std::string& playerId, const std::string& playerName,
                                      const std::string& arenaId, GdsEnumSpecialTeamType specialTeamType,
                                      const std::string& specialTeamId);
    static void ShowStorePage(MallPage mallPage);
    static void ShowAllianceErrorPopUpView(std::shared_ptr<InfoList> infoData);
    static void ShowUseEnergyGoodsView(const std::string& id);
    static void ShowRankingView();
    static void ShowLeaderBoardView(const std::string& id, RankType rankType);
    static void ShowLeaderBoardRewardView(RankType rankType, const std::string& id);
    static void ShowFirstPlayersAchievedView(const std::string& id, const std::string& index, RankType rankType);
    // Creating or joining an alliance refreshes the missions and takes the Normal layer's top view off first.
    static void ShowAllianceView(AllianceEnum::ShowAllianceViewType showType,
                                 AllianceViewPageType allianceViewPageType);
    static void ShowAllianceInfoPopupView(const std::string& allianceId, bool needPoppreView,
                                          bool showAllianceWarEnergy, int32_t warEnergy);
    static void ShowSummonPage();
    static void ShowLoginReward();
    static void ShowPlayerLevelUpPopupView(int32_t oldLevel);
    static void OpenTroopDetailPage(const std::string& id, bool isFromBag, bool notClick, bool showLevelButton,
                                    bool showMaxAttr, std::shared_ptr<TroopData> troopData = nullptr);
    static void ShowStoryLineView(const std::string& storyLineId, std::function<void()> onCompleteCallback);
    static void ShowTutorialView(std::shared_ptr<TutorialInstruction> instruction, bool isExecute);
    static void ShowEnterNameView();
    // Closes every Popup-layer and then every Normal-layer view first.
    static void ShowTitanAttackResultView();
    static void ShowLevelUpPage(bool isFromHeroDetail, std::pair<std::string, bool> data);
    static void ShowBuildingConfirmCostGemView(UseView useView, const std::string& buildingId, WantedType wantedType,
                                               int32_t costGem, DataAction confirmAction, std::any needData,
                                               int32_t summonIsTen = 0);
    static void ShowGiftCodeView();
    static void ShowInsufficientMaterialsView(std::shared_ptr<Cost> data);
    static void ShowBuildingBusyPopupView(const std::string& upgradingBuildingId, DataAction afterSkipAction,
                                          std::any needData, bool isVip);
    static void ShowMovingBuildingView();
    // action receives the screen's node.
    static void ShowHeroLevelUpViewAsync(ViewType viewType, const std::string& targetId,
                                         std::optional<std::vector<std::string>> expCardIdList,
                                         std::shared_ptr<Cost> costAndDependentData,
                                         std::optional<std::vector<std::string>> returnList,
                                         std::shared_ptr<HeroLevelUpOrAscendParam> param, bool isClose,
                                         NodeAction action = nullptr);
    // Food and iron have a screen of their own.
    static void ShowNotEnoughResourcesView(PlayerResourceEnum resourceEnum, int64_t count, DataAction afterBuyAction,
                                           std::any data, GdsEnumTaskType gdsEnumTaskType);

    // Dialogues: the record filled field for field. No button1Contents gives the one-button layout; action
    // receives the dialogue's node once it is open.
    static void ShowCommonDialogue(const std::string& title, const std::string& contents,
                                   const std::string& button0Contents, std::optional<std::string> button1Contents,
                                   bool showCloseBtn, std::function<void()> button0CallBack = nullptr,
                                   std::function<void()> button1CallBack = nullptr, NodeAction action = nullptr);
    static void ShowGvgDialogue(const std::string& title, const std::string& contents,
                                const std::string& button0Contents, std::optional<std::string> button1Contents,
                                bool showCloseBtn, std::function<void()> button0CallBack = nullptr,
                                std::function<void()> button1CallBack = nullptr, NodeAction action = nullptr);
    // The three below load from the built-in resources, so they work before the asset catalogue is ready.
    static void ShowPreloadCommonDialogue(const std::string& title, const std::string& contents,
                                          const std::string& button0Contents,
                                          std::optional<std::string> button1Contents, bool showCloseBtn,
                                          std::function<void()> button0CallBack = nullptr,
                                          std::function<void()> button1CallBack = nullptr);
    static void ShowBetterErrorLogView(const std::string& title, const std::string& contents,
                                       const std::string& button0Contents, std::optional<std::string> button1Contents,
                                       bool showCloseBtn, std::function<void()> button0CallBack = nullptr,
                                       std::function<void()> button1CallBack = nullptr);
    static void ShowPreloadErrorDialogue(const std::string& title, const std::string& contents,
                                         const std::string& button0Contents, std::optional<std::string> button1Contents,
                                         bool showCloseBtn, std::function<void()> button0CallBack = nullptr,
                                         std::function<void()> button1CallBack = nullptr, bool showFAQBtn = false);
    static void ShowConfirmDialogT2(const std::string& title, const std::string& info,
                                    std::function<void()> confirmCall, std::function<void()> cancelCall,
                                    bool showCloseBtn, const std::string& confirmBtnText,
                                    std::optional<std::string> cancelBtnText);

    // Shows or hides the UI manager's common mask as a whole.
    static void ShowCommonMask(bool show, std::optional<std::string> info = std::nullopt);

    // Confirmation flows.
    // The rewards of a purchase: nothing for none or for gem points alone, the pass notice for passes (with
    // gem points at most), else the receive pop-up (with the follow-up when closeMethod is given).
    static void ShowChargeYieldPopup(std::shared_ptr<Yield> yield, DataAction closeMethod = nullptr,
                                     std::any closeData = {});
    // The pass purchase notice: the days bought and the days the player's pass has left.
    static void ShowPassActivity(const std::string& passId, int64_t duration);
    // The gem shortage dialogue; "go" opens the store's charge page and closes the Popup layer.
    static void ShowGemNotEnoughResourceView(int64_t needNumber = 0,
                                             std::function<void()> wharfViewCloseAction = nullptr);
    // The discount coupon, at most once per player and discount period.
    static void ShowCyclePackageDiscountPopup(std::shared_ptr<YieldItemCyclePackageDiscount> yieldItem);
    static void OpenHeroDetailPage(std::optional<std::vector<std::string>> heroIds, const std::string& heroId,
                                   const std::string& baseId, const std::string& lastPopName = {}, bool isMin = false,
                                   bool isPictorialBook = false, bool isListSpecial = false);
    // Whether the hero (the player's hero heroId, else the record baseId) is a skill jade.
    static bool CheckHeroIsSkillJade(const std::string& heroId, const std::string& baseId);
    static void OpenEquipmentDetailPage(const std::string& equipmentId, const std::string& baseId,
                                        std::shared_ptr<EquipmentData> equipmentData,
                                        const std::string& lastPopName = {});
    // Puts a piece on a hero (an empty hero id takes it off), through a confirmation where a rare piece moves.
    static void WearEquipment(const std::string& equipmentId, const std::string& heroId);
    // The confirmation for rare pieces or grown heroes; otherwise the mask and confirmEvent at once.
    static void DecomposeSomeThings(DecomposeType type, const std::vector<std::string>& list,
                                    std::function<void()> confirmEvent);
    static void ShowUseItemConfirmationPopupView(const std::string& itemId);
    // The quest stage list, below the other Base-layer UI.
    static void ShowQuestStageListView();

    // ---- Scene roots and cameras: looked up by node name on first use and again once destroyed; none while the
    // node is missing.
    static engine::Node* MonsterRootTransform();
    static engine::Camera* UiCamera();
    static engine::Camera* UiCamera2();
    static engine::Camera* GetCitySceneCamera();
    static engine::Camera* GetBattleSceneCamera();
    static engine::Node* BottomWorldNodeUiRoot();
    static engine::Node* TopWorldNodeUiRoot();
    // The city camera while its node is active in the hierarchy, else the battle camera.
    static engine::Camera* SceneCamera();

    // ---- Positions. The local position inside parent (z 0) at which a UI element covers the world point
    // (plus offset); without a scene camera it is zero and an error is logged.
    static engine::Vector3 GetUiLocalPositionForWorldPosition(engine::Vector3 position, const engine::Node& parent,
                                                              std::optional<engine::Vector3> offset = std::nullopt);
    static engine::Vector3 GetUiLocalPositionForWorldPosition(const engine::Node& worldTrans,
                                                              const engine::Node& parent,
                                                              std::optional<engine::Vector3> offset = std::nullopt);
    // Re-parents, sets the local position, unit scale and no rotation.
    static void SetWorldUiPositionAndInitialize(engine::Node& uiTrans, engine::Vector3 localPosition,
                                                engine::Node* parent);
    // Places the UI element over the world object.
    static void SetUiToWorldPositionAndInitialize(engine::Node& uiTrans, const engine::Node& worldTrans,
                                                  engine::Node& parent);

    // ---- Battle screen, overlays and result pages.
    // Closes every Normal-layer view once the battle screen is open.
    static void AfterShowBattleUiView();
    // Shows the two overlays, loading each onto the Popup layer the first time.
    static void ShowComboAttackEffect();
    static void CloseBattleUiView();
    // A win closes every Popup and Normal view, then opens "StageWinPage" with (kind, isNewDailyQuest); a
    // defeat opens "StageDefeatPageView" over them with (kind is QuestStage, isNewDailyQuest).
    static void ShowBattleResultUi(StageWinPageEnum stageWinPageEnum, bool win, bool isNewDailyQuest);
    // Whether the win or defeat page is registered on the layers and active in the hierarchy.
    static bool IsBattleResultUiShow(bool win);

    // ---- Battle helpers.
    static float MonsterHeightUnit();
    static float MonsterDepthUnit();
    // Loads the minion template (kept: no owner, NotAuto); action receives its MinionView prototype.
    static void LoadMinionViewTemplateAsync(ComponentAction action = nullptr);
    // The ManaHpProgress prototype of the bar template for a monster type; null (logged) while the gate view's
    // template is not loaded. A type outside the table is an ArgumentOutOfRangeException.
    static engine::Component* GetManaHpProgress(GdsEnumMonsterType gdsEnumMonsterType);
    // A pooled soldier figure showing one of the fight's troops of the element (chosen by the general random),
    // or the element's own troop record; its avatar arrives later.
    static engine::Node* GetSoldier(ElementEnum elementEnum);
    // A bomb at cell (x, y) of the 7 by 5 board: the element's cross, then a fire towards each side that is not
    // a board edge (0, 180, 270 and 90 degrees, in that order). An element without a cross is an
    // ArgumentOutOfRangeException.
    static std::vector<engine::Node*> SpawnBombEffects(engine::Node* parent, ElementEnum elementEnum, int32_t x,
                                                       int32_t y);
    static void TrySpawn(engine::Node* parent, bool direction, float angle, ElementEnum elementEnum,
                         std::vector<engine::Node*>& list);

    // ---- City helpers.
    static void LoadBuildingHighLightMaterialAsync(MaterialAction action, engine::Object* delegator);
    static void LoadBuildingBlinkMaterialAsync(MaterialAction action, engine::Object* delegator);
    // "Building/Templates/" + kind + "Upgrade" when upgrade + level; action receives the BuildingView of a
    // pooled instance.
    static void SpawnBuildingAsync(BuildingEnum buildingEnum, int32_t level, bool upgrade, ComponentAction action);

    // ---- Object pool: taking reuses a returned instance or makes one; returning deactivates it for reuse.
    static engine::Node* InstantiateTemplate(const engine::Template& source, engine::Node* parent = nullptr);
    static engine::Node* InstantiateTemplate(const engine::Node& prototype, engine::Node* parent = nullptr);
    // An instance of the component's node; the result is the instance's component of the same type.
    template <class T>
    requires std::is_base_of_v<engine::Component, T>
    static T* InstantiateTemplate(const T& prototype, engine::Node* parent = nullptr) {
        engine::Node* made = InstantiateTemplate(*prototype.GetNode(), parent);
        if (!made) return nullptr;
        if constexpr (std::is_same_v<T, engine::Component>)
            return prototype.Type() ? made->GetComponentByName(prototype.TypeName()) : nullptr;
        else
            return made->GetComponent<T>();
    }
    template <class T>
    static T* SpawnComponent(const T& component, std::vector<T*>& collection) {
        T* made = InstantiateTemplate(component);
        if (made) collection.push_back(made);
        return made;
    }
    // The pool the figures above are taken from, and one node (or a component's node) returned to it.
    static engine::ObjectPool* Pool();
    static void Despawn(engine::Node* node);
    static void Despawn(engine::Component* component) {
        if (component) Despawn(component->GetNode());
    }
    template <class T>
    static void Despawn(const engine::Ref<T>& ref) {
        Despawn(ref.Get());
    }
    // Returns every element (nodes or components, raw or weak) to the pool in list order, then empties the
    // list; a null list does nothing.
    template <class List>
    static void DespawnAll(List* list) {
        if (!list) return;
        for (const auto& element : *list) Despawn(element);
        list->clear();
    }
    template <class Collection>
    static void DespawnComponent(Collection& collection) {
        DespawnAll(&collection);
    }

    // Loads the plot, plot-path and HUD templates together (owner: the facade) and the grey material on its
    // own, and ends once the three templates are in.
    static IteratorRoutine LoadNoneDestroyedRoutine();

    static void ResetStaticFields();

    // ---- Connection notices: while the component is active it turns the connection's, the connection step's
    // and the login's events into the notices below.
    static constexpr const char* NetworkUnstableName = "NetworkUnstable";
    static constexpr const char* NetworkUnstablePath = "UIEffectCommon/Templates/";
    // Real seconds a reconnection from the suspension dialogue may take before the connection is suspended
    // again.
    static constexpr double SocketReconnectWaitSeconds = 10.0;
    // The network analytics statuses: unstable, suspended, reload chosen.
    static constexpr int32_t NetworkLogUnstable = 0;
    static constexpr int32_t NetworkLogSuspended = 1;
    static constexpr int32_t NetworkLogReload = 2;
    // The support service's native methods by HelpShiftType (0 to 3); other types send nothing.
    static constexpr const char* HelpShiftMethods[] = {"helpshiftConversation", "helpshiftFAQs", "helpshiftFAQSection",
                                                       "helpshiftSingleFAQ"};

    // Opens the native support service with the player's context record; the record is never logged.
    static void CallHelpShift(int32_t helpShiftType, const std::string& aqId, const std::string& contentText);
    // The common mask for a reconnection; none while the battle screen is open.
    static void ShowMaskForNetWorkManagerReconnect(bool show);
    // The unstable-network indicator, shown once until it is hidden.
    void ShowNetWorkBad(bool show);
    bool AlreadyShowNetWorkBadAni() const { return _alreadyShowNetWorkBadAni; }
    // The suspension dialogue: reload, or reconnect in the game.
    void NetWorkSuspend();
    void SuspendConfirmBtnClick();
    void SuspendReconnectInGameBtnClick();
    // Times in server seconds: the countdown tip before the window, the maintenance dialogue inside it.
    void ShowMaintenanceInfo(int64_t startTime, int64_t endTime, int64_t serverTime, std::function<void()> doneAction);
    void ShowConnectFailedInfo(const std::string& errorInfo);
    // "1" opens the first pre-registration pop-up, any other state the second.
    void ShowPreRegisterPopup(const std::string& state);
    // data: a JSON object with the optional "button_desc" and "tips" (language number -> text) and
    // "more_info" (an address, opened only when it is an http or https address).
    void ShowServerOpenEventPopup(const std::string& data);
    void ShowGetConfigErrorInfo(const std::string& errorInfo);
    // Whether an address may be opened outside the client: http or https with a host part.
    static bool IsWebAddress(std::string_view address);
    // ---- Float tips.
    using FloatViewAction = std::function<void(FloatView*)>;
    static constexpr const char* FloatViewTemplatesPath = "Common/Templates/";
    // Energy icons kept loaded from the end of the loading steps on, for the screens that show them.
    static constexpr std::array<const char*, 6> CommonSpritePaths{"Common/Sprites/CommonIconTitanEnergy",
                                                                  "Common/Sprites/CommonIconArenaEnergy",
                                                                  "Common/Sprites/CommonIconWorldEnergy",
                                                                  "Common/Sprites/CommonIconChallengeBattleEnergy",
                                                                  "Common/Sprites/CommonIconTrainTowerTicketEnergy",
                                                                  "Common/Sprites/CommonIconWorldBossEnergy"};
    // The tip of a kind, active and in front of its siblings, handed to action. The panel is made once per node
    // name from its template; before the templates have loaded nothing shows and action is not called. The
    // kinds without a panel are an ArgumentOutOfRangeException named "type". Guards against broken content, each
    // logged: a panel without a FloatView shows but action is not called; without a Popup layer nothing is made.
    static void ShowNormalFloatWindow(FloatViewType type, FloatViewAction action = nullptr);

protected:
    // Sets the log filter to errors, fills PosArray and sets the target frame rate.
    void OnCreate() override;
    // Installs the move method as the paged list's move hook (replacing any earlier one); deactivation leaves
    // it in place. While active, the end of the loading steps loads the float-tip templates.
    void OnEnable() override;
    void OnDisable() override;

private:
    // Connection notices.
    void SubscribeConnectionNotices();
    engine::Routine WaitSocketReconnectCor();
    bool _alreadyShowNetWorkBadAni = false;
    // Each removes its handler when it goes.
    std::vector<std::shared_ptr<void>> _connectionNoticeSubscriptions;

    // Opens a registered screen; a given action receives the opened view's node.
    static void OpenScreen(const std::string& viewName, std::any param = {}, bool needPopPreView = false,
                           NodeAction action = nullptr, bool loadFromResources = false);
    struct DialogueTexts {
        std::string Title;
        std::string Contents;
        std::string Button0Contents;
        std::optional<std::string> Button1Contents;
        bool ShowCloseBtn = false;
    };
    // Opens a dialogue screen with its record filled field for field.
    static void OpenDialogue(const std::string& viewName, DialogueTexts texts, std::function<void()> button0CallBack,
                             std::function<void()> button1CallBack, bool showFAQBtn, NodeAction action = nullptr,
                             bool loadFromResources = false);
    static bool IsRareEquipment(const EquipmentData& equipment);

    // ---- Float tips.
    using TemplateHandle = std::shared_ptr<ResourceUnit<engine::Template>>;
    // The panel templates, made when the loading steps complete; none before.
    TemplateHandle _itemFloatView, _heroFloatView, _troopFloatView, _monsterFloatView, _resourceFloatView,
        _allianceInfoFloatView, _allianceScoreFloatView, _wantedDescFloatView, _wantedSkipFloatView, _baseFloatView,
        _normalFatFloatView, _chatPlayerInfoFloatView, _chatLanguageRoomSettingFloatView, _luckyItemFloatView,
        _onlineTreasureFloatView, _talentFloatView, _alliancePositionFloatView, _arenaInfoFloatView;
    std::shared_ptr<AsyncLoadResourceList<engine::Sprite>> _commonSpriteAsyncLoadList;
    Event<>::Subscription _allLoadingItemComplete;
    struct FloatViewSlot {
        const char* NodeName;
        const char* TemplateName;
        TemplateHandle ViewHelper::*Handle;
    };
    // The kind's panel; the kinds without one raise the "type" error.
    static const FloatViewSlot& FloatViewSlotOf(FloatViewType type);
    void AllLoadingItemComplete();
    void LoadFloatViewResource();
    void LoadCommonSpriteResource();

    static inline engine::NodeRef _monsterRoot;
    static inline engine::Ref<engine::Camera> _uiCamera;
    static inline engine::Ref<engine::Camera> _uiCamera2;
    static inline engine::Ref<engine::Camera> _battleCamera;
    static inline engine::Ref<engine::Camera> _cityCamera;
    static inline engine::NodeRef _bottomWorldUiRoot;
    static inline engine::NodeRef _topWorldUiRoot;
};

// Start-up's hook: the paged list's move hook.
void InstallViewHelperHooks();
