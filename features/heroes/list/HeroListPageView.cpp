/*
 * Runs the roster page with its tabs for heroes, troops, equipment and the handbook. Clicks and
 * panel events change the model, and Refresh then rebuilds the id list of the open tab, refreshes
 * its grid and finally updates the tab bar. The grids call back by index into those id lists, so a
 * list must be complete before its grid is refreshed. Handlers are attached when the page is
 * enabled and released when it is disabled. A separate level-up mode changes what a card click
 * does and slides two bottom bars past each other.
 */
#include "features/heroes/list/HeroListPageView.h"

#include <algorithm>

#include "battle/flow/BattleFeatureHooks.h"
#include "features/equipment/model/EquipmentFilterManager.h"
#include "features/equipment/widgets/EquipmentGridItems.h"
#include "features/heroes/cards/HeroCardView.h"
#include "features/heroes/cards/TroopCardView.h"
#include "features/heroes/roster/HeroCompareUtils.h"
#include "features/heroes/roster/HeroListPageFilter.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/ui/QelToggleButton.h"
#include "foundation/ui/RedPointButton.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsGrowStar.h"
#include "net/MarkCommands.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Node.h"
#include "platform/engine/tween/Tweens.h"
#include "player/HeroData.h"
#include "player/TroopData.h"
#include "player/UserData.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/EditTeamPageParam.h"
#include "ui/respond/ViewRespondListener.h"

namespace {

using U = PlinthUtils::Utility;
using Page = HeroListPageType;

void Tip(const std::string& key) { CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString(key), false); }

void Open(const std::string& name, const std::any& param = {}) {
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(name, param);
}

// The player level from which heroes can be broken down: the first unlock cost of the grow-star record "0".
bool BreakDownUnlocked(const UserData& user) {
    // A missing record, an empty cost list or a null first cost all count as locked, so the button
    // stays hidden when the setting cannot be read.
    const GdsGrowStar* growStar = OptionalRecord(GdsManager::IdGrowStarDictionary, "0");
    if (!growStar || growStar->UnlockCost.empty() || !growStar->UnlockCost.front()) return false;
    return user.Level >= growStar->UnlockCost.front()->MinPlayerLevel;
}

// The selected state is applied only if the toggle has its Bg set, but the red point is updated
// either way.
void SetToggle(const engine::Ref<QelToggleButton>& toggle, bool selected, int32_t redPoint) {
    QelToggleButton* button = toggle.Get();
    if (!button) return;
    if (button->Bg.Get()) button->SetSelected(selected);
    button->SetRedPoint(redPoint, true);
}

}  // namespace

// A parameter of another type is ignored, and the model keeps the page it had. While that is None
// the model does not report its data as ready.
void HeroListPageView::SetData(const std::any& param) {
    const auto* type = std::any_cast<HeroListPageType>(&param);
    if (!type) return;
    // Opening on the handbook chooses that tab: the page All, and the jump to an activatable hero again.
    if (*type == Page::PictorialBook) {
        // The field is written directly, without its setter, so the handbook page and the jump
        // flag are both in place before SetPageType announces the change.
        ModelView().CurrentPageType = PictorialBookPageType::All;
        _haveRefreshPictorial = false;
    }
    ModelView().SetPageType(*type);
}

void HeroListPageView::PreparePreLoadResources() { AddPreloadTemplate(LevelUpPageTemplate); }

void HeroListPageView::BeforeBaseOnEnable() {
    // Keeps the button together with its token, because removing a listener later needs both.
    // Buttons that are not set are skipped.
    auto listen = [this](const engine::Ref<engine::Button>& button, std::function<void()> action) {
        if (button.Get()) buttonTokens_.emplace_back(button, U::AddButtonClickListener(button, std::move(action)));
    };
    listen(LevelUpButton, [this] { LevelUpButtonClick(); });
    listen(CancelLevelUpButton, [this] { CancelLevelUpButtonClick(); });
    listen(EditTeamButton, [this] { OpenEditTeam(); });
    listen(BreakDownButton, [] { Open("HeroBreakDownPage"); });
    listen(EquipmentDecomposeButton, [] { Open("EquipmentDecomposeListView"); });
    listen(ChangeSortBtn, [this] { ShowSortPanel(ModelView().SortMethodEnum, HeroOrTroopSortPanel::SortEnum::Hero); });
    listen(ChangeTroopSort,
           [this] { ShowSortPanel(ModelView().TroopSortMethodEnum, HeroOrTroopSortPanel::SortEnum::Troop); });
    // Equipment has a sort and filter panel of its own, so the panel shared by heroes and troops
    // is closed before it opens.
    listen(ChangeEquipmentSort, [this] {
        if (HeroOrTroopSortPanel* panel = ChangeSortPanel.Get()) panel->GetNode()->SetActive(false);
        if (EquipmentSortAndFilterSettingPanel* panel = EquipmentSortPanel.Get()) panel->GetNode()->SetActive(true);
    });
    using Panel = HeroOrTroopSortPanel;
    // The sort events belong to the panel class and not to one panel, so choices made in another
    // page's panel arrive here too. The handlers sort them out with FromOwnPanel.
    sorts_.push_back(Panel::ChangeSortMethodEvent.Subscribe(
        [this](HeroOrTroopSortMethod method, Panel* panel) { ChangeHeroSortMethod(method, panel); }));
    sorts_.push_back(Panel::ChangeTroopSortMethodEvent.Subscribe(
        [this](HeroOrTroopSortMethod method, Panel* panel) { ChangeTroopSortMethod(method, panel); }));
    sorts_.push_back(Panel::ChangeEquipmentSortMethodEvent.Subscribe(
        [this](HeroOrTroopSortMethod method, Panel* panel) { ChangeEquipmentSortMethod(method, panel); }));
    // The filter reports straight to the model and bypasses the own-panel and same-method tests
    // that panel choices go through.
    if (HeroListPageFilter* filter = HeroFilter.Get())
        filter->Register([this](HeroFilterColorType color) { ModelView().SetSelectMethod(color); },
                         [this](HeroOrTroopSortMethod method) { ModelView().SetSortMethod(method); });
    const std::pair<engine::Ref<QelToggleButton>*, Page> tabs[] = {{&HeroToggle, Page::Hero},
                                                                   {&TroopToggle, Page::Troop},
                                                                   {&EquipmentToggle, Page::Equipment},
                                                                   {&PictorialBookToggle, Page::PictorialBook}};
    // The init-capture copies the page type into each closure, as the loop's bindings are gone by
    // the time a toggle is clicked.
    for (const auto& [toggle, type] : tabs)
        if (QelToggleButton* button = toggle->Get()) button->ToggleClickEvent = [this, type = type] { TabClick(type); };
    // Card clicks are class-wide events as well. The two handlers check the card's type to ignore
    // cards shown elsewhere.
    heroClick_ = HeroCardView::ClickEvent.Subscribe([this](HeroCardView* card) { HeroCardClick(card); });
    troopClick_ = TroopCardView::ClickEvent.Subscribe([this](TroopCardView* card) { TroopCardClick(card); });
    auto redraw = [this] { ModelView().Refresh(); };
    redraws_.push_back(ViewRespondListener::EquipmentDecomposeSuccess.Subscribe(redraw));
    redraws_.push_back(ViewRespondListener::EquipmentEnhanceSuccessEvent.Subscribe(redraw));
    if (EquipmentSortAndFilterSettingPanel* panel = EquipmentSortPanel.Get())
        redraws_.push_back(panel->EquipmentSortEvent.Subscribe(redraw));
    breakDown_ =
        ViewRespondListener::HeroBreakDownEvent.Subscribe([redraw](const std::shared_ptr<Yield>&) { redraw(); });
    wear_ = ViewRespondListener::EquipmentWearEvent.Subscribe([redraw](const std::string&) { redraw(); });
    // A switch replaces the id in the current list at once; the model raises its own redraw when
    // the command's reply is in.
    switch_ = ViewRespondListener::SwitchSpHeroSuccessEvent.Subscribe(
        [this](const std::pair<std::string, std::string>& ids) { SwitchSpHero(ids); });
    SubscribePictorialBook();
    // Lets the first hero item of this showing announce the tutorial step again.
    _heroListRefreshed = false;
}

// Undoes everything BeforeBaseOnEnable and SubscribePictorialBook attached. A subscription added
// there needs its release here, or its handler would still run with the page disabled and be
// attached twice at the next showing.
void HeroListPageView::BeforeBaseOnDisable() {
    for (auto& [button, token] : buttonTokens_) U::RemoveButtonClickListener(button, token);
    buttonTokens_.clear();
    // A toggle holds one callback and no token, so it is cleared by assigning null.
    for (auto* toggle : {&HeroToggle, &TroopToggle, &EquipmentToggle, &PictorialBookToggle})
        if (QelToggleButton* button = toggle->Get()) button->ToggleClickEvent = nullptr;
    heroClick_.Reset();
    troopClick_.Reset();
    sorts_.clear();
    if (HeroListPageFilter* filter = HeroFilter.Get()) filter->UnRegister();
    redraws_.clear();
    breakDown_.Reset();
    wear_.Reset();
    switch_.Reset();
    pictorialBook_.clear();
    // The page opens next time with the normal bar in place.
    engine::Node* bottom = BottomBgImage.Get();
    engine::Node* levelUp = LevelUpBottomBgImage.Get();
    // The level-up bar standing higher than the normal bar shows that the bars have changed
    // places.
    if (bottom && levelUp && levelUp->Rect().LocalPosition().y > bottom->Rect().LocalPosition().y) {
        // A running tween would go on moving its bar after the positions are exchanged, so both
        // are stopped first.
        if (_tweenerLevelUp) _tweenerLevelUp->Kill();
        if (_tweenerCancel) _tweenerCancel->Kill();
        ModelView().LevelUp = false;
        // Both positions are copied before either is written. With the normal bar at -200 and the
        // level-up bar at 0, they end at 0 and -200.
        const engine::Vector3 a = bottom->Rect().LocalPosition();
        const engine::Vector3 b = levelUp->Rect().LocalPosition();
        bottom->Rect().SetLocalPosition(b);
        levelUp->Rect().SetLocalPosition(a);
    }
}

// Redraws the open tab only; the other tabs' id lists stay as they were until their tab is opened.
// Without player data nothing changes, not even the tab bar, and RefreshTabs relies on that check
// because it uses the player data directly.
void HeroListPageView::Refresh() {
    HeroListPageModelView& model = ModelView();
    std::shared_ptr<UserData> user = model.UserData();
    if (!user) return;
    switch (model.PageType) {
        case Page::Hero:
            // The list is rebuilt first because both the item count and the item callback of the
            // grid read it.
            RefreshHeroCardData();
            if (HeroLoopGrid.Get())
                U::LoopGridRefresh(
                    *HeroLoopGrid.Get(),
                    [this](engine::LoopGridView& grid, int index, int, int) { return LoopGridGetItem(grid, index); },
                    static_cast<int32_t>(_heroCardIdList.size()));
            U::SetTextContent(HeroNumberText,
                              std::to_string(model.HeroHolding()) + "/" + std::to_string(model.MaxHeroHold()));
            break;
        case Page::Troop:
            RefreshTroopCardData();
            if (TroopLoopGrid.Get())
                U::LoopGridRefresh(
                    *TroopLoopGrid.Get(),
                    [this](engine::LoopGridView& grid, int index, int, int) { return LoopGridGetItem(grid, index); },
                    static_cast<int32_t>(_troopCardIdList.size()));
            break;
        case Page::Equipment: {
            RefreshEquipmentCardData();
            if (EquipmentStaggeredGridView.Get())
                U::LoopStaggeredGridRefresh(
                    *EquipmentStaggeredGridView.Get(),
                    [this](engine::LoopStaggeredGridView& view, int index) {
                        return GetStaggeredGridItemByIndex(view, index);
                    },
                    static_cast<int32_t>(_equipmentCardIdList.size()), engine::StaggeredGridLayoutParam{4, 40, 40});
            // A player without an equipment table is shown as holding 0.
            const size_t held = user->Equipments ? user->Equipments->size() : 0;
            U::SetTextContent(EquipmentNumberText, I18N::GetString("ui_equipment_own_number",
                                                                   {std::to_string(held) + "/" +
                                                                    std::to_string(user->MaxEquipmentHolding())}));
            break;
        }
        case Page::PictorialBook:
            RefreshPictorialBook();
            break;
        default:
            break;
    }
    // Comes last because the hints for empty tabs depend on the lists rebuilt above.
    RefreshTabs();
}

void HeroListPageView::RefreshTabs() {
    HeroListPageModelView& model = ModelView();
    std::shared_ptr<UserData> user = model.UserData();
    const Page page = model.PageType;
    U::SetActive(HeroPanel, page == Page::Hero);
    U::SetActive(TroopPanel, page == Page::Troop);
    // The break-down button needs both the hero tab and the required player level, so reaching the
    // level shows up at the next redraw.
    if (BreakDownButton.Get())
        U::SetActive(engine::NodeRef(BreakDownButton.Get()->GetNode()), page == Page::Hero && BreakDownUnlocked(*user));
    U::SetActive(EquipmentPanel, page == Page::Equipment);
    if (EquipmentDecomposeButton.Get())
        U::SetActive(engine::NodeRef(EquipmentDecomposeButton.Get()->GetNode()), page == Page::Equipment);
    for (const engine::NodeRef* node : {&PictorialBookPanel, &BottomHandBook})
        U::SetActive(*node, page == Page::PictorialBook);
    if (engine::Text* progress = CollectProgress.Get()) progress->GetNode()->SetActive(page == Page::PictorialBook);
    // The page is tested along with the list, since the list of a closed tab may be empty just
    // because it has not been filled yet.
    U::SetActive(NoTroop, page == Page::Troop && _troopCardIdList.empty());
    U::SetActive(NoEquipment, page == Page::Equipment && _equipmentCardIdList.empty());
    // Levelling up is offered for heroes and troops only, while the team button below also stays
    // on the equipment tab.
    if (LevelUpButton.Get())
        U::SetActive(engine::NodeRef(LevelUpButton.Get()->GetNode()),
                     page != Page::Equipment && page != Page::PictorialBook);
    if (EditTeamButton.Get())
        U::SetActive(engine::NodeRef(EditTeamButton.Get()->GetNode()), page != Page::PictorialBook);
    SetToggle(HeroToggle, page == Page::Hero, user->GetNewHeroNumber());
    SetToggle(TroopToggle, page == Page::Troop, user->GetNewTroopNumber());
    SetToggle(EquipmentToggle, page == Page::Equipment, user->GetNewEquipmentNumber());
    SetToggle(PictorialBookToggle, page == Page::PictorialBook,
              user->GetPictorialBookRedNum() + user->GetPictorialBookReward());
}

void HeroListPageView::RefreshHeroCardData() {
    HeroListPageModelView& model = ModelView();
    // Remembers the method this list was built with. ChangeHeroSortMethod compares against it and
    // drops a choice that would change nothing.
    _lastSortMethodEnum = model.SortMethodEnum;
    std::shared_ptr<UserData> user = model.UserData();
    std::vector<std::string> list;
    if (user && user->HeroDictionary)
        for (const auto& [id, hero] : *user->HeroDictionary) {
            if (!hero) continue;
            // A hero with a non-empty Switch is listed only while its IsShow is set; one with an
            // empty Switch needs only to pass the colour filter.
            if ((hero->Switch.empty() || hero->IsShow) &&
                HeroCompareUtils::IsHeroInColor(model.FilterColorType(), hero->BaseId))
                list.push_back(id);
        }
    HeroCompareUtils::CommonHeroSortSetData();
    HeroCompareUtils::CommonHeroSort(list, _lastSortMethodEnum, false);
    // The list is built aside and moved in when sorted, so without player data or heroes the tab
    // becomes empty and does not keep old cards.
    _heroCardIdList = std::move(list);
}

void HeroListPageView::RefreshTroopCardData() {
    HeroListPageModelView& model = ModelView();
    _troopCardIdList.clear();
    _lastTroopSortMethodEnum = model.TroopSortMethodEnum;
    std::shared_ptr<UserData> user = model.UserData();
    if (!user) return;
    for (const auto& troop : user->GetVisibleTroops())
        if (troop) _troopCardIdList.push_back(troop->Id);
    // Only Power and Element have a matching troop order. With any other method the function
    // returns early and the troops stay in the order GetVisibleTroops gave them.
    TroopSortEnum by = TroopSortEnum::None;
    if (_lastTroopSortMethodEnum == HeroOrTroopSortMethod::Power) by = TroopSortEnum::Power;
    if (_lastTroopSortMethodEnum == HeroOrTroopSortMethod::Element) by = TroopSortEnum::Element;
    if (by == TroopSortEnum::None) return;
    // A negative comparison puts a before b. The stable sort keeps troops that compare equal in
    // their previous order, so cards do not change places between redraws.
    std::stable_sort(_troopCardIdList.begin(), _troopCardIdList.end(),
                     [by](const std::string& a, const std::string& b) {
                         return HeroCompareUtils::TroopsCompareMethod(a, b, by) < 0;
                     });
}

// The order comes from EquipmentFilterManager, which the equipment panel works with. The model's
// own method is only noted, for the comparison in ChangeEquipmentSortMethod.
void HeroListPageView::RefreshEquipmentCardData() {
    _lastEquipmentSortMethodEnum = ModelView().EquipmentSortMethod;
    using S = EquipmentSortEnum;
    switch (EquipmentFilterManager::SortEnum) {
        case S::Power:
            _equipmentCardIdList = EquipmentFilterManager::GetEquipmentListSortedByPower();
            break;
        case S::Star:
            _equipmentCardIdList = EquipmentFilterManager::GetEquipmentListSortedByStar();
            break;
        case S::Suit:
            _equipmentCardIdList = EquipmentFilterManager::GetEquipmentDictSortedBySuit();
            break;
        case S::Level:
            _equipmentCardIdList = EquipmentFilterManager::GetEquipmentListSortedByLevel();
            break;
        case S::Part:
            _equipmentCardIdList = EquipmentFilterManager::GetEquipmentListSortedByPart();
            break;
        default:
            break;  // the previous list stays
    }
}

// Serves the hero grid and the troop grid alike; the open tab decides which list the index refers
// to. An index past the end of that list, or a call while another tab is open, gives null.
engine::Node* HeroListPageView::LoopGridGetItem(engine::LoopGridView& grid, int32_t index) {
    if (index < 0) return nullptr;
    const Page page = ModelView().PageType;
    const auto at = static_cast<size_t>(index);
    if (page == Page::Troop && at < _troopCardIdList.size()) {
        engine::Node* item = grid.NewListViewItem(TroopItemTemplate);
        if (TroopCardView* card = item ? item->GetComponentInChildren<TroopCardView>(true) : nullptr)
            card->SetData(_troopCardIdList[at], TroopCardType::TroopListPage, ElementEnum::None, nullptr, 0, {},
                          EditTeamPageModeEnum::Default);
        return item;
    }
    if (page == Page::Hero && at < _heroCardIdList.size()) {
        // Broadcast when the first hero item is requested and not when the page opens, so an empty
        // roster does not trigger it. The flag is set first, which keeps a redraw started by the
        // broadcast from sending it again.
        if (!_heroListRefreshed) {
            _heroListRefreshed = true;
            BattleFeatureHooks::BroadcastTutorialStep(TutorialStepEventEnum::HeroRosterOpen);
        }
        // The item may be null or lack a card component. The card is then not filled, and the item
        // is returned as it is.
        engine::Node* item = grid.NewListViewItem(HeroItemTemplate);
        if (HeroCardView* card = item ? item->GetComponentInChildren<HeroCardView>(true) : nullptr)
            card->SetData(_heroCardIdList[at], HeroCardType::InHeroCardListPage);
        return item;
    }
    return nullptr;
}

// The index refers to the equipment ids as last sorted, so an item requested past their end is
// refused and not built from a missing id.
engine::Node* HeroListPageView::GetStaggeredGridItemByIndex(engine::LoopStaggeredGridView& view, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= _equipmentCardIdList.size()) return nullptr;
    return equipment_grid::NewItem(view, _equipmentCardIdList[static_cast<size_t>(index)],
                                   EquipmentCardType::HeroListPage);
}

// Finds a hero card by its place in the grid and ignores the string argument. It looks at the hero
// grid whichever tab is open, and takes the item from those the grid is showing.
engine::Node* HeroListPageView::GetNodeByRowAndCol(int32_t row, int32_t col, const std::string&) {
    engine::LoopGridView* grid = HeroLoopGrid.Get();
    if (!grid || row < 0 || col < 0) return nullptr;
    // With 4 columns, row 2 and column 1 give index 2 * 4 + 1 = 9.
    const int32_t index = row * std::max(grid->ColumnCount(), 1) + col;
    // Without this test column 5 of 4 would silently mean a card in the next row. With no columns
    // it rejects every request.
    if (col >= grid->ColumnCount()) return nullptr;
    return grid->ShownItemByIndex(index);
}

// The counterpart for equipment, whose staggered grid is addressed by plain index. A negative
// index gives null.
engine::Node* HeroListPageView::GetNodeByIndex(int32_t index, const std::string&) {
    engine::LoopStaggeredGridView* view = EquipmentStaggeredGridView.Get();
    return view && index >= 0 ? view->ShownItemByIndex(index) : nullptr;
}

// One click has two meanings: normally it opens the details, in level-up mode it chooses the hero
// to level. Cards of another type come from elsewhere and are ignored.
void HeroListPageView::HeroCardClick(HeroCardView* card) {
    if (!card || card->CardType != HeroCardType::InHeroCardListPage) return;
    HeroListPageModelView& model = ModelView();
    if (!model.LevelUp) {
        // The detail page gets the whole list as filtered and sorted here, along with the clicked
        // id.
        ViewHelper::OpenHeroDetailPage(_heroCardIdList, card->Id(), {}, {}, false, false, false);
        return;
    }
    // A hero who cannot be levelled only brings up the tip. The mode stays on, so the player can
    // pick another card straight away.
    if (card->CanNotLevelUp()) {
        Tip("hero_level_maxed_info");
        return;
    }
    ViewHelper::ShowLevelUpPage(false, {card->Id(), false});
    // A successful choice ends the mode and slides the normal bar back, so the next click opens
    // details again.
    model.SetLevelUp(false);
    PlayBarTweens(false);
}

// Follows the same two paths as the hero click, but levelling a troop also needs at least one
// barrack. Both refusals show a tip and leave the mode on.
void HeroListPageView::TroopCardClick(TroopCardView* card) {
    if (!card || card->CardType() != TroopCardType::TroopListPage) return;
    HeroListPageModelView& model = ModelView();
    if (!model.LevelUp) {
        ViewHelper::OpenTroopDetailPage(card->Id(), true, false, true, false, nullptr);
        return;
    }
    std::shared_ptr<UserData> user = model.UserData();
    if (!user || user->GetBuildingCountByBuildingType(BuildingEnum::Barrack) == 0) {
        Tip("build_barrack_first_info");
        return;
    }
    if (card->CanNotLevelUp()) {
        Tip("troop_level_maxed_info");
        return;
    }
    Open("TroopLevelUpPageView", card->Id());
    model.SetLevelUp(false);
    PlayBarTweens(false);
}

// The sort panel is closed first because heroes and troops share it, and it would otherwise stay
// open over the new tab with the old tab's methods.
void HeroListPageView::TabClick(HeroListPageType type) {
    if (HeroOrTroopSortPanel* panel = ChangeSortPanel.Get()) panel->GetNode()->SetActive(false);
    if (type == Page::PictorialBook) {
        // Set before SetPageType, so the redraw for the new tab finds the page All and is free to
        // jump.
        ModelView().CurrentPageType = PictorialBookPageType::All;
        _haveRefreshPictorial = false;
    }
    ModelView().SetPageType(type);
    // Changing the tab also leaves the level-up mode; outside that mode the call does nothing.
    CancelLevelUpButtonClick();
}

void HeroListPageView::OpenEditTeam() {
    Open("EditTeamPage",
         std::make_shared<EditTeamPageParam>(EditTeamPageModeEnum::Default, std::nullopt, std::nullopt, "0",
                                             static_cast<GdsEnumArenaType>(-1), 0, std::nullopt, false));
}

void HeroListPageView::LevelUpButtonClick() {
    ModelView().SetLevelUp(true);
    // The resting heights are read at the first use, before any tween has moved the bars.
    // PlayBarTweens does nothing until they are known.
    if (!_tweenerInit) InitTweener();
    PlayBarTweens(true);
}

void HeroListPageView::CancelLevelUpButtonClick() {
    // TabClick calls this on every change of tab, so without the test the bars would be tweened
    // even when they are already in place.
    if (!ModelView().LevelUp) return;
    PlayBarTweens(false);
    ModelView().SetLevelUp(false);
}

// Stores the height at which each bar rests. If a bar is missing the flag stays false, and the
// next click on the level-up button tries again.
void HeroListPageView::InitTweener() {
    engine::Node* bottom = BottomBgImage.Get();
    engine::Node* levelUp = LevelUpBottomBgImage.Get();
    if (!bottom || !levelUp) return;
    _tweenerInit = true;
    _bottomRestY = bottom->Rect().LocalPosition().y;
    _levelUpRestY = levelUp->Rect().LocalPosition().y;
}

// Sends each bar to the other's resting height, or both back to their own. With the normal bar
// resting at 0 and the level-up bar at -200, forward moves them to -200 and 0.
void HeroListPageView::PlayBarTweens(bool forward) {
    engine::Node* bottom = BottomBgImage.Get();
    engine::Node* levelUp = LevelUpBottomBgImage.Get();
    if (!_tweenerInit || !bottom || !levelUp) return;
    // Old tweens are stopped before new ones start, since two tweens on one bar would pull it to
    // different heights.
    if (_tweenerLevelUp) _tweenerLevelUp->Kill();
    if (_tweenerCancel) _tweenerCancel->Kill();
    // The current position supplies x and z, while y comes from the stored heights. A bar caught
    // halfway by a quick cancel therefore still ends exactly at its place.
    engine::Vector3 b = bottom->Rect().LocalPosition();
    engine::Vector3 l = levelUp->Rect().LocalPosition();
    b.y = forward ? _levelUpRestY : _bottomRestY;
    l.y = forward ? _bottomRestY : _levelUpRestY;
    // In both directions the first tween moves the normal bar and the second the level-up bar.
    _tweenerLevelUp = engine::TweenLocalMove(*bottom, b, BarTweenSeconds);
    _tweenerCancel = engine::TweenLocalMove(*levelUp, l, BarTweenSeconds);
}

void HeroListPageView::ShowSortPanel(HeroOrTroopSortMethod method, HeroOrTroopSortPanel::SortEnum kind) {
    HeroOrTroopSortPanel* panel = ChangeSortPanel.Get();
    if (!panel) return;
    // The panel gets its method and kind before it is shown, so it never appears with the choice
    // of the other list.
    panel->SetData(method, kind);
    panel->GetNode()->SetActive(true);
}

// Ignores panels of other pages and the method already in use, which saves a needless redraw. The
// remembered method changes only when the list is rebuilt, not here.
void HeroListPageView::ChangeHeroSortMethod(HeroOrTroopSortMethod method, HeroOrTroopSortPanel* panel) {
    if (!FromOwnPanel(panel) || method == _lastSortMethodEnum) return;
    HeroCompareUtils::CommonHeroSaveSortType(method);
    ModelView().SetSortMethod(method);
}

void HeroListPageView::ChangeTroopSortMethod(HeroOrTroopSortMethod method, HeroOrTroopSortPanel* panel) {
    if (!FromOwnPanel(panel) || method == _lastTroopSortMethodEnum) return;
    ModelView().SetTroopSortMethod(method);
}

// Compares with the method noted at the last rebuild of the equipment list, so before the
// equipment tab was first drawn the test uses the field's initial value.
void HeroListPageView::ChangeEquipmentSortMethod(HeroOrTroopSortMethod method, HeroOrTroopSortPanel* panel) {
    if (!FromOwnPanel(panel) || method == _lastEquipmentSortMethodEnum) return;
    ModelView().SetEquipmentSortMethod(method);
}

// Puts the second id where the first one stood, so the card keeps its place until the list is next
// sorted. If the first id is not listed, for instance because of the colour filter, nothing
// changes.
void HeroListPageView::SwitchSpHero(const std::pair<std::string, std::string>& ids) {
    auto it = std::find(_heroCardIdList.begin(), _heroCardIdList.end(), ids.first);
    if (it != _heroCardIdList.end()) *it = ids.second;
}

// Sends at most one command per kind, and none for a kind without new entries. It covers troops,
// heroes and equipment whichever tab was open, so closing the page clears the marks of tabs the
// player did not visit.
void HeroListPageView::ClearUnseenMarks() {
    std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!user) return;
    const int64_t time = UserDataUpdateManager::Time;
    auto send = [&](std::vector<std::string> ids, BagRedPointTypeEnum kind) {
        if (ids.empty()) return;
        std::make_shared<ChangeFlagCommand>(time, user, std::move(ids), kind, 1, false)->Execute();
    };
    send(user->GetNewTroopListToCommand(), BagRedPointTypeEnum::Troop);
    send(UserData::GetNewHeroListToCommand(user->GetAllHeroes()), BagRedPointTypeEnum::Hero);
    send(user->GetNewEquipmentListToCommand(), BagRedPointTypeEnum::Equipment);
}

// The marks and the tutorial step are sent before the base class closes the page.
void HeroListPageView::CloseMethod() {
    ClearUnseenMarks();
    BattleFeatureHooks::BroadcastTutorialStep(TutorialStepEventEnum::ExitHeroRoster);
    AbstractUiViewBase<HeroListPageModelView>::CloseMethod();
}

// Registers the page type and ties every listed member to a field of the same name. Renaming a
// member therefore means looking at its string as well.
void HeroListPageView::Register() {
    using engine::AddField;
    using V = HeroListPageView;
    auto& type = RegisterScreenType<V>("HeroListPageView");
    AddField(type, "EditTeamButton", &V::EditTeamButton);
    AddField(type, "LevelUpButton", &V::LevelUpButton);
    AddField(type, "CancelLevelUpButton", &V::CancelLevelUpButton);
    AddField(type, "ChangeSortBtn", &V::ChangeSortBtn);
    AddField(type, "ChangeTroopSort", &V::ChangeTroopSort);
    AddField(type, "ChangeEquipmentSort", &V::ChangeEquipmentSort);
    AddField(type, "BreakDownButton", &V::BreakDownButton);
    AddField(type, "EquipmentDecomposeButton", &V::EquipmentDecomposeButton);
    AddField(type, "HeroToggle", &V::HeroToggle);
    AddField(type, "TroopToggle", &V::TroopToggle);
    AddField(type, "EquipmentToggle", &V::EquipmentToggle);
    AddField(type, "PictorialBookToggle", &V::PictorialBookToggle);
    AddField(type, "HeroPanel", &V::HeroPanel);
    AddField(type, "TroopPanel", &V::TroopPanel);
    AddField(type, "EquipmentPanel", &V::EquipmentPanel);
    AddField(type, "PictorialBookPanel", &V::PictorialBookPanel);
    AddField(type, "HeroLoopGrid", &V::HeroLoopGrid);
    AddField(type, "TroopLoopGrid", &V::TroopLoopGrid);
    AddField(type, "EquipmentStaggeredGridView", &V::EquipmentStaggeredGridView);
    AddField(type, "NoTroop", &V::NoTroop);
    AddField(type, "NoEquipment", &V::NoEquipment);
    AddField(type, "HeroNumberText", &V::HeroNumberText);
    AddField(type, "EquipmentNumberText", &V::EquipmentNumberText);
    AddField(type, "BottomBgImage", &V::BottomBgImage);
    AddField(type, "LevelUpBottomBgImage", &V::LevelUpBottomBgImage);
    AddField(type, "ChangeSortPanel", &V::ChangeSortPanel);
    AddField(type, "EquipmentSortPanel", &V::EquipmentSortPanel);
    AddField(type, "HeroFilter", &V::HeroFilter);
    AddField(type, "BottomHandBook", &V::BottomHandBook);
    AddField(type, "CollectProgress", &V::CollectProgress);
    AddField(type, "PageSignButtons", &V::PageSignButtons);
    AddField(type, "NormalColor", &V::NormalColor);
    AddField(type, "SelectColor", &V::SelectColor);
    AddField(type, "RewardButton", &V::RewardButton);
    // The entries are records of their own, whose fields are named in
    // PictorialBookHeroContent::Describe.
    AddField(type, "PictorialBookHeroContent", &V::PictorialBookHeroContent);
    // Used both as the height given to card rows and in the jump's offset, so one value keeps the
    // two in agreement.
    AddField(type, "PictorialBookHeroItemHeight", &V::PictorialBookHeroItemHeight);
    AddField(type, "PictorialBookHeroDefaultColumeTop", &V::PictorialBookHeroDefaultColumeTop);
}
