#pragma once
// The roster screen "HeroListPage": the player's heroes, troops and equipment on three tabs (the handbook is a
// fourth), each a recycling grid rebuilt on every redraw. Hero and troop cards open their detail pages, or in
// level-up mode their level-up pages; closing the page marks the new troops, heroes and equipment seen.

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "features/heroes/list/HeroListPageModelView.h"
#include "features/equipment/filter/EquipmentSortAndFilterSettingPanel.h"
#include "features/heroes/roster/HeroOrTroopSortPanel.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/ui/LoopListView.h"
#include "ui/framework/AbstractUiViewBase.h"

class HeroCardView;
class RedPointButton;
namespace engine {
template <typename R>
class RecordDescription;
}
class HeroListPageFilter;
class QelToggleButton;
class TroopCardView;
class Yield;

// One realm page of the handbook tab: its node and its recycling list.
struct PictorialBookHeroContent {
    engine::NodeRef Content;
    engine::Ref<engine::LoopListView> LoopListView;

    static void Describe(engine::RecordDescription<PictorialBookHeroContent>& d);
};

class HeroListPageView : public AbstractUiViewBase<HeroListPageModelView> {
public:
    static constexpr const char* Name = "HeroListPage";
    static constexpr const char* HeroItemTemplate = "HeroCardV2HeroBig";
    static constexpr const char* TroopItemTemplate = "HeroCardV2TroopBig";
    static constexpr const char* LevelUpPageTemplate = "Hero/LevelUp/Templates/LevelUpPage";
    static constexpr const char* PictorialBookRowTemplate = "HeroCardContainerRow";
    static constexpr const char* PictorialBookHeaderTemplate = "QualificationContent";
    static constexpr const char* PictorialBookRewardView = "PictorialBookRewardView";
    // The bottom bars swap places in this time when level-up mode starts or ends.
    static constexpr double BarTweenSeconds = 0.25;

    engine::Ref<engine::Button> EditTeamButton;
    engine::Ref<engine::Button> LevelUpButton;
    engine::Ref<engine::Button> CancelLevelUpButton;
    engine::Ref<engine::Button> ChangeSortBtn;
    engine::Ref<engine::Button> ChangeTroopSort;
    engine::Ref<engine::Button> ChangeEquipmentSort;
    engine::Ref<engine::Button> BreakDownButton;
    engine::Ref<engine::Button> EquipmentDecomposeButton;
    engine::Ref<QelToggleButton> HeroToggle;
    engine::Ref<QelToggleButton> TroopToggle;
    engine::Ref<QelToggleButton> EquipmentToggle;  // optional
    engine::Ref<QelToggleButton> PictorialBookToggle;
    engine::NodeRef HeroPanel;
    engine::NodeRef TroopPanel;
    engine::NodeRef EquipmentPanel;
    engine::NodeRef PictorialBookPanel;
    engine::Ref<engine::LoopGridView> HeroLoopGrid;
    engine::Ref<engine::LoopGridView> TroopLoopGrid;
    engine::Ref<engine::LoopStaggeredGridView> EquipmentStaggeredGridView;
    engine::NodeRef NoTroop;
    engine::NodeRef NoEquipment;
    engine::Ref<engine::Text> HeroNumberText;
    engine::Ref<engine::Text> EquipmentNumberText;
    engine::NodeRef BottomBgImage;
    engine::NodeRef LevelUpBottomBgImage;
    engine::Ref<HeroOrTroopSortPanel> ChangeSortPanel;
    // The equipment sort and filter panel, shown by ChangeEquipmentSort; a confirmed change rebuilds the list.
    engine::Ref<EquipmentSortAndFilterSettingPanel> EquipmentSortPanel;
    engine::Ref<HeroListPageFilter> HeroFilter;  // optional
    engine::NodeRef BottomHandBook;
    // The handbook tab: a button per realm page (index = page - 1) with its label colours, the reward button,
    // the collection count and a content per page.
    std::vector<engine::Ref<engine::Button>> PageSignButtons;
    engine::Color NormalColor;
    engine::Color SelectColor;
    engine::Ref<RedPointButton> RewardButton;
    engine::Ref<engine::Text> CollectProgress;
    std::vector<::PictorialBookHeroContent> PictorialBookHeroContent;
    float PictorialBookHeroItemHeight = 340;
    int32_t PictorialBookHeroDefaultColumeTop = 2;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Normal); }
    // A boxed HeroListPageType opens that tab; anything else is ignored.
    void SetData(const std::any& param) override;
    // Marks the new troops, heroes and equipment seen (in that order), tells the tutorial and closes.
    void CloseMethod() override;

    // The hero card at a row and column of the hero grid, and the equipment item at an index; null when none
    // is shown there. The tutorial points at them.
    engine::Node* GetNodeByRowAndCol(int32_t row, int32_t col, const std::string& listKey = {});
    engine::Node* GetNodeByIndex(int32_t index, const std::string& listKey = {});

    void LevelUpButtonClick();
    void CancelLevelUpButtonClick();
    // A choice of the sort panel: ignored when it comes from another page's panel or repeats the method in use,
    // else stored and applied. Without a panel the choice is the page's own.
    void ChangeHeroSortMethod(HeroOrTroopSortMethod method, HeroOrTroopSortPanel* panel = nullptr);
    void ChangeTroopSortMethod(HeroOrTroopSortMethod method, HeroOrTroopSortPanel* panel = nullptr);
    void ChangeEquipmentSortMethod(HeroOrTroopSortMethod method, HeroOrTroopSortPanel* panel = nullptr);

    // Handbook: choosing realm page i + 1, opening the rewards, and the item of the page list at an index.
    void SelectPage(int32_t index);
    void OpenPictorialBookReward();
    engine::Node* OnGetItemByIndex(engine::LoopListView& list, int32_t index);
    // The list item the last handbook jump moved to the top; -1 before any.
    int32_t LastJumpIndex() const { return _lastJumpIndex; }

    const std::vector<std::string>& HeroCardIdList() const { return _heroCardIdList; }
    const std::vector<std::string>& TroopCardIdList() const { return _troopCardIdList; }
    const std::vector<std::string>& EquipmentCardIdList() const { return _equipmentCardIdList; }

    static void Register();

protected:
    void Refresh() override;
    void PreparePreLoadResources() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void RefreshHeroCardData();
    void RefreshTroopCardData();
    void RefreshEquipmentCardData();
    void RefreshTabs();
    void RefreshPictorialBook();
    void JumpToActive(int32_t group, int32_t child);
    void RefreshPictorialBooKRed();
    void RefreshPictorialBooKRewardRed();
    void SubscribePictorialBook();
    engine::Node* LoopGridGetItem(engine::LoopGridView& grid, int32_t index);
    engine::Node* GetStaggeredGridItemByIndex(engine::LoopStaggeredGridView& view, int32_t index);
    void HeroCardClick(HeroCardView* card);
    void TroopCardClick(TroopCardView* card);
    void TabClick(HeroListPageType type);
    void ShowSortPanel(HeroOrTroopSortMethod method, HeroOrTroopSortPanel::SortEnum kind);
    bool FromOwnPanel(const HeroOrTroopSortPanel* panel) const { return !panel || panel == ChangeSortPanel.Get(); }
    void OpenEditTeam();
    void SwitchSpHero(const std::pair<std::string, std::string>& ids);
    // The two bar moves: forward puts each bar at the other's rest height, backward back at its own.
    void InitTweener();
    void PlayBarTweens(bool forward);
    void ClearUnseenMarks();

    std::vector<std::string> _heroCardIdList;
    std::vector<std::string> _troopCardIdList;
    std::vector<std::string> _equipmentCardIdList;
    HeroOrTroopSortMethod _lastSortMethodEnum = HeroOrTroopSortMethod::None;
    HeroOrTroopSortMethod _lastTroopSortMethodEnum = HeroOrTroopSortMethod::None;
    HeroOrTroopSortMethod _lastEquipmentSortMethodEnum = HeroOrTroopSortMethod::None;
    bool _tweenerInit = false;
    float _bottomRestY = 0;
    float _levelUpRestY = 0;
    engine::TweenPtr _tweenerLevelUp;
    engine::TweenPtr _tweenerCancel;
    bool _heroListRefreshed = false;
    std::vector<int32_t> _treeItemCountMgr;
    bool _haveRefreshPictorial = false;
    float _headItemHeight = -1;
    int32_t _lastJumpIndex = -1;
    std::vector<Event<>::Subscription> pictorialBook_;

    std::vector<std::pair<engine::Ref<engine::Button>, EventToken>> buttonTokens_;
    Event<HeroCardView*>::Subscription heroClick_;
    Event<TroopCardView*>::Subscription troopClick_;
    std::vector<Event<>::Subscription> redraws_;
    Event<const std::shared_ptr<Yield>&>::Subscription breakDown_;
    Event<const std::string&>::Subscription wear_;
    Event<const std::pair<std::string, std::string>&>::Subscription switch_;
    std::vector<HeroOrTroopSortPanel::SortEvent::Subscription> sorts_;
};
