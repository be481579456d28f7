#pragma once
// The facade through which features open the common screens: each operation fills the screen's parameter
// record and hands it to the UI manager by name, or shows a named UI object outside the screen registry. A few
// operations decide first (which of two screens, whether a confirmation comes first, whether anything shows).
// The component itself lives in the scene; while it is active the paged lists move through its tween. Every
// operation is static and needs only the UI manager of the scene (without one nothing opens).

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/SceneSingleton.h"
#include "gamedata/records/campaign/GdsTask.h"
#include "gamedata/records/events/GdsWanted.h"
#include "gamedata/rules/PlayerResourceEnum.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Node.h"
#include "platform/engine/anim/Animator.h"
#include "player/PlayerEnums.h"
#include "ui/framework/UiLayerEnum.h"
#include "ui/params/AllianceParams.h"
#include "ui/params/BuildingParams.h"
#include "ui/params/HeroGrowthParams.h"
#include "ui/params/LeaderBoardParams.h"
#include "ui/params/MallViewIps.h"

class Cost;
class EquipmentData;
class Instruction;
class TroopData;
class Yield;
class YieldItemCyclePackageDiscount;
struct HeroLevelUpOrAscendParam;

class ViewHelper : public SceneSingleton<ViewHelper> {
public:
    using NodeAction = std::function<void(engine::Node*)>;
    using DataAction = std::function<void(const std::any&)>;

    // Screen-grid positions: 19 rows (filled by the scene helpers).
    static constexpr size_t PosRowCount = 19;
    static inline std::vector<std::vector<engine::Vector3>> PosArray =
        std::vector<std::vector<engine::Vector3>>(PosRowCount);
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
    static void ShowTutorialView(std::shared_ptr<Instruction> instruction, bool isExecute);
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
                                           std::any data, TaskTypeEnum gdsEnumTaskType);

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

    static void ResetStaticFields();

protected:
    // Installs the move method as the paged list's move hook (replacing any earlier one); deactivation leaves
    // it in place.
    void OnEnable() override;

private:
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
};

// Start-up's hook: the paged list's move hook.
void InstallViewHelperHooks();
