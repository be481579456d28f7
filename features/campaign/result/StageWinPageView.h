#pragma once
// The win page "StageWinPage" after a won campaign, history, quest, special quest or raid stage: the earned
// stars, then the rewards one by one (resource bars counting up, item cards with a sound by rarity, gems,
// hero, equipment and troop cards), which a skip shows at once. Leaving it (next, the back key, fight again)
// moves the player to the map, the city, a quest list, the special quest board or the history book, then
// shows the level-up pop-up, the resource-full advice and the province-unlock camera move.
//
// Opened with (kind, is new daily quest), or with the kind alone after a battle replay.

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "features/campaign/result/StageWinPageModelView.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/Layout.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/params/StageResultParams.h"

class DropEquipmentCardView;
class DropHeroCardView;
class DropItemCardView;
class DropItemView;
class DropTroopCardView;
class SpecialScrollRect;
class StageStarConditionItem;
enum class PlayerResourceEnum : int32_t;

class StageWinPageView : public AbstractUiViewBase<StageWinPageModelView> {
public:
    static constexpr const char* Name = "StageWinPage";
    static constexpr int32_t IntMax = 2147483647;

    engine::Ref<engine::Text> TitleText;
    engine::Ref<engine::Button> NextButton;
    engine::Ref<engine::Button> ReplayButton;
    engine::Ref<engine::Button> QuestNextButton;
    engine::Ref<::SpecialScrollRect> SpecialScrollRect;
    engine::Ref<engine::GridLayoutGroup> GridLayoutGroup;
    engine::Ref<engine::Button> SkipAnimationButton;
    engine::NodeRef NoneHeroOrTroop;
    engine::Ref<::SpecialScrollRect> HeroAndTroopSpecialScrollRect;
    engine::Ref<engine::GridLayoutGroup> HeroAndTroopGridLayoutGroup;
    engine::NodeRef ResultPanel;
    engine::NodeRef StarPanel;
    engine::NodeRef StarContent;
    std::vector<engine::Ref<engine::Image>> Stars;
    std::vector<engine::Ref<StageStarConditionItem>> StarConditions;
    engine::Ref<engine::Button> ShowResultPanelBtn;
    engine::Ref<engine::Button> BattleReplayBtn;
    engine::Ref<DropItemView> DropItemViewTemplate;
    engine::Ref<DropHeroCardView> DropHeroCardViewTemplate;
    engine::Ref<DropTroopCardView> DropTroopCardViewTemplate;
    engine::Ref<DropItemCardView> DropItemCardViewTemplate;
    engine::Ref<DropEquipmentCardView> DropEquipmentCardViewTemplate;
    engine::Ref<DropItemView> GemDropItemView;
    engine::NodeRef ExpFoodIronRecruitsRoot;
    engine::NodeRef ItemsRoot;
    engine::NodeRef HeroesAndTroopRoot;

    static inline StageWinPageEnum _stageWinPageEnum = StageWinPageEnum::SeasonStage;
    static inline bool _isNewDailyQuest = false;
    static inline int32_t PlayerOldLevel = 0;
    // Assigned by the HUD: true when the map enters its province mode.
    static inline std::function<void(bool)> CameraAnimationEvent;
    // Joined by the HUD: go to the city and select the building of that id.
    static inline Event<const std::string&> ProvinceToCityJumpEvent;

    std::vector<engine::Ref<DropItemView>> _dropItemViews;
    std::vector<engine::Ref<DropHeroCardView>> _dropHeroCardViews;
    std::vector<engine::Ref<DropTroopCardView>> _dropTroopCardViews;
    std::vector<engine::Ref<DropEquipmentCardView>> _dropEquipmentCardViews;
    std::vector<engine::Ref<DropItemCardView>> _dropItemCardViews;
    std::string _teamId;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Normal); }
    std::function<void()> BeClosedByEscapeBtnEvent() override;
    // A std::pair<StageWinPageEnum, bool> or a StageWinPageEnum alone; anything else keeps the statics.
    void SetData(const std::any& param) override;

    void ShowStarPanel();
    void ShowResultPanel();
    void SkipAnimation();
    void NextButtonClick();
    void ReplayButtonClick();
    void BattleReplayBtnClick();
    void ProcessBeforeClose();

    // Fills a resource bar with the gain (kind, amount, without counting) against the stock and capacity of
    // that kind; a kind above 9 throws std::out_of_range.
    static void ProcessExpFoodIronRecruits(DropItemView* view, const StageWinPageModelView::ResourceData& data);

    // Advice 0 build a storage, 1 upgrade the storages, 2 upgrade the stronghold.
    static void ResourceFullDlgCheck(bool ironFull, bool foodFull, bool recruitsFull);
    static void ResourceFullDlgShow(const std::any& resource, int32_t advice);
    static std::function<void()> ResourceFullDlgButton0Click(PlayerResourceEnum resource, int32_t advice);
    static std::function<void()> ResourceFullDlgButton1Click(PlayerResourceEnum resource);

    static void ResetStaticFields();
    static void Register();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void FillViews();
    void FillGemBar();
    engine::Routine ShowDiscountRoutine();
    engine::Routine ShowResourceBarsRoutine();
    engine::Routine ShowCardsRoutine();
    engine::Routine SkipScrollRoutine();
    engine::Routine WaitForBattleReplayRoutine();

    std::vector<std::pair<engine::Ref<engine::Button>, EventToken>> listeners_;
};
