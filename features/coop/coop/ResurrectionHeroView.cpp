/*
 * Lists the player's heroes for one co-op on two pages, the used ones to pick for revival and the
 * unused ones to look at or put in a team. The model view holds the co-op id, page, filter and
 * sort method and collects the matching hero ids; each change to them ends in a data change event.
 * The screen's Refresh sorts those ids into _heroCardIdList, and the grid then asks
 * LoopGridGetItem for a card per index. Card clicks come back through SelectHero, which keeps the
 * picked ids in _heroResurrectionIds until they are sent, the list is rebuilt or the screen is
 * disabled.
 */
#include "features/coop/coop/ResurrectionHeroView.h"

#include <stdexcept>

#include "features/coop/coop/GveUserCommands.h"
#include "features/heroes/cards/HeroCardView.h"
#include "features/heroes/roster/HeroCompareUtils.h"
#include "features/heroes/roster/HeroListPageFilter.h"
#include "features/heroes/roster/HeroOrTroopSortPanel.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "gamedata/records/alliance/GdsGveSetting.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/LoopListView.h"
#include "player/HeroData.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/EditTeamPageParam.h"
#include "ui/respond/ModelViewRespondListener.h"

namespace {

using PlinthUtils::Utility;

// An unknown co-op id gives an empty kind, which SetData of the model view turns into an
// exception.
std::string ResurrectionActiveType(const std::string& gveId) {
    const GdsGveSetting* setting = OptionalRecord(GdsManager::IdGveSettingDictionary, gveId);
    return setting ? setting->ActiveType : std::string();
}

}  // namespace

// ---- The model view ----

void ResurrectionHeroModelView::SetData(std::string gveId) {
    // The kind is tested before any member is written, so when this throws the model keeps its
    // former team, page and co-op. Kind "0" takes the normal team and "1" the activity team;
    // without a player the team id is empty.
    const std::string type = ResurrectionActiveType(gveId);
    const UserData* user = UserDataUpdateManager::UserDataInstance.get();
    if (type == "0")
        TeamId = user ? user->NormalGveTeamId : std::string();
    else if (type == "1")
        TeamId = user ? user->ActivityGveTeamId : std::string();
    else
        throw std::out_of_range("ResurrectionHeroModelView: the co-op " + gveId + " has the kind \"" + type + "\"");
    Page = ResurrectionHeroPage::NotActive;
    // The id is moved last because the kind lookup and the error text above still read it.
    GveId = std::move(gveId);
    InvokeDataChangeEvent();
}

void ResurrectionHeroModelView::ChangePage(ResurrectionHeroPage page) {
    Page = page;
    InvokeDataChangeEvent();
}

void ResurrectionHeroModelView::SetSortMethod(HeroOrTroopSortMethod method) {
    SortMethodEnum = method;
    // The choice is stored outside the model as well, and Activate loads it from there when the
    // screen is next opened.
    HeroCompareUtils::ResurrectionHeroSaveSortType(method);
    InvokeDataChangeEvent();
}

void ResurrectionHeroModelView::SetSelectMethod(HeroFilterColorType colour) {
    FilterColorType = colour;
    // UpdateInternalData copies the colour back from this shared value, so a colour written to the
    // member alone would be lost at the next rebuild.
    HeroCompareUtils::ResurrectionHeroViewColor = colour;
    InvokeDataChangeEvent();
}

void ResurrectionHeroModelView::Activate() {
    // The stored sort method is loaded before the base class activates, so that whatever the base
    // starts already finds it in place.
    SortMethodEnum = HeroCompareUtils::ResurrectionHeroLoadSortType();
    ModelViewBase::Activate();
}

void ResurrectionHeroModelView::UpdateInternalData() {
    FilterColorType = HeroCompareUtils::ResurrectionHeroViewColor;
    if (Page != ResurrectionHeroPage::Active && Page != ResurrectionHeroPage::NotActive) return;
    UserData* user = UserDataUpdateManager::UserDataInstance.get();
    const std::string type = ResurrectionActiveType(GveId);
    // The flag is true on the NotActive page, which therefore lists the heroes already used, and
    // false on the Active page, which lists the rest.
    const bool used = Page == ResurrectionHeroPage::NotActive;
    // The revivals left matter only on the page that revives; on the Active page the number keeps
    // its last value.
    if (used && user) {
        if (type == "0")
            CanResurrectHeroNumber = user->NormalGveHeroActiveTimes;
        else if (type == "1")
            CanResurrectHeroNumber = user->ActiveGveHeroActiveTimes;
    }
    // Cleared before the player is tested, so a missing player or hero dictionary leaves an empty
    // list and not the previous one.
    HeroList.clear();
    if (!user || !user->HeroDictionary) return;
    for (const auto& [id, hero] : *user->HeroDictionary) {
        if (!hero || !HeroCompareUtils::IsHeroInColor(FilterColorType, hero->BaseId)) continue;
        // A hero passes when his used state for this kind of co-op equals the flag: a used hero
        // appears on NotActive only, an unused one on Active only. Null entries and heroes outside
        // the colour filter have been skipped above.
        if (hero->GetGveUsed(type) == used) HeroList.push_back(id);
    }
}

// ---- The screen ----

void ResurrectionHeroView::SetData(const std::any& param) {
    const std::string* gveId = std::any_cast<std::string>(&param);
    if (!gveId) return;
    // The model throws for a co-op of unknown kind; the error is caught and logged here, so it
    // does not reach the code that opens the screen.
    try {
        ModelView().SetData(*gveId);
    } catch (const std::out_of_range& e) {
        engine::Log::Error(e.what());
    }
}

void ResurrectionHeroView::Refresh() {
    ResurrectionHeroModelView& model = ModelView();
    // The button of the page on display is disabled, so only the other page can be chosen.
    Utility::SetInteractable(ActiveButton, model.Page != ResurrectionHeroPage::Active);
    Utility::SetInteractable(NotActiveButton, model.Page != ResurrectionHeroPage::NotActive);
    Utility::SetActive(ActivePanel, model.Page == ResurrectionHeroPage::Active);
    Utility::SetActive(NotActivePanel, model.Page == ResurrectionHeroPage::NotActive);
    engine::LoopGridView* grid = HeroLoopGrid.Get();
    // The grid cannot be filled before the card template exists. The first pass only requests it,
    // and the flag keeps further refreshes during the load from requesting it again.
    if (!_itemCardTemplate.Get()) {
        if (!_templateRequested) {
            _templateRequested = true;
            const engine::Ref<ResurrectionHeroView> self(this);
            AssetBundleManager::LoadAsync<engine::Template>(
                ItemCardPath,
                AssetBundleManager::LoadComplete<engine::Template>([self](const std::string&, auto asset) {
                    // The load may finish after the screen is gone, so the callback goes through
                    // the reference and stops when it is empty.
                    ResurrectionHeroView* view = self.Get();
                    if (!view) return;
                    engine::Node* content = view->Content.Get();
                    if (!asset || !content) {
                        engine::Log::Error(std::string("ResurrectionHeroView: the card template did not load: ") +
                                           ItemCardPath);
                        return;
                    }
                    // The node gets the same name that LoopGridGetItem passes to NewListViewItem,
                    // so the two must stay equal.
                    engine::Node* card = view->GetEngine()->Instantiate(*asset, content, ItemCardName);
                    card->Rect().SetLocalPosition({1, 1, 1});
                    card->Rect().localScale = {1, 1, 1};
                    card->Rect().localEulerAngles = {};
                    // The template itself is never a cell.
                    card->SetActive(false);
                    view->_itemCardTemplate = card;
                    if (engine::LoopGridView* loop = view->HeroLoopGrid.Get()) loop->itemTemplates.emplace_back(card);
                    // This second pass finds the template set and takes the branch that fills the
                    // grid.
                    view->Refresh();
                }),
                this);
        }
    } else if (grid) {
        auto factory = [this](engine::LoopGridView& loop, int index, int row, int column) {
            return LoopGridGetItem(loop, index, row, column);
        };
        if (model.Page == ResurrectionHeroPage::NotActive) {
            Utility::SetTextContent(CanResurrectHeroNumberText, model.CanResurrectHeroNumber);
            // Any rebuild of this page, also after a new sort or filter, drops the selection. It
            // is cleared before the grid refresh because LoopGridGetItem reads it to mark the
            // cards.
            _heroResurrectionIds.clear();
            // The id list must be replaced before the grid is refreshed: the count comes from it
            // and the factory indexes into it.
            _heroCardIdList = GetCardId(model.HeroList);
            Utility::LoopGridRefresh(*grid, factory, static_cast<int32_t>(_heroCardIdList.size()));
            RefreshConfirm();
            Utility::SetTextContent(NoHeroTip,
                                    _heroCardIdList.empty() ? I18N::GetString("ui_gve_revive_none") : std::string());
        } else {
            _heroCardIdList = GetCardId(model.HeroList);
            Utility::SetTextContent(NoHeroTip,
                                    _heroCardIdList.empty() ? I18N::GetString("ui_gve_idle_none") : std::string());
            // Without an unused hero on the list there is nobody to put in a team, so the team
            // button is disabled.
            Utility::SetInteractable(EditTeamButton, !_heroCardIdList.empty());
            Utility::LoopGridRefresh(*grid, factory, static_cast<int32_t>(_heroCardIdList.size()));
        }
    }
    if (HeroListPageFilter* filter = HeroFilter.Get()) filter->Refresh(model.FilterColorType, model.SortMethodEnum);
}

void ResurrectionHeroView::RefreshConfirm() {
    const size_t selected = _heroResurrectionIds.size();
    const int32_t left = ModelView().CanResurrectHeroNumber;
    // With 3 revivals left, 1 to 3 selected heroes enable the button, while 0 or 4 disable it. The
    // size is cast to a signed type so that a negative number left would compare as smaller and
    // not as a huge unsigned value.
    Utility::SetInteractable(ConfirmButton, selected >= 1 && static_cast<int64_t>(selected) <= left);
}

std::vector<std::string> ResurrectionHeroView::GetCardId(const std::vector<std::string>& list) {
    // Remembers the method the shown list is sorted by; ChangeHeroSortMethod compares against it
    // to ignore a choice that changes nothing.
    _lastSortMethodEnum = ModelView().SortMethodEnum;
    // Sorting works on a copy, so the model's own list keeps its order.
    std::vector<std::string> sorted = list;
    HeroCompareUtils::CommonHeroSortSetData();
    HeroCompareUtils::CommonHeroSort(sorted, _lastSortMethodEnum, false);
    return sorted;
}

engine::Node* ResurrectionHeroView::LoopGridGetItem(engine::LoopGridView& loopGrid, int32_t index, int32_t, int32_t) {
    // An index outside the current list gets no cell.
    if (index < 0 || static_cast<size_t>(index) >= _heroCardIdList.size()) return nullptr;
    engine::Node* item = loopGrid.NewListViewItem(ItemCardName);
    HeroCardView* card = item ? item->GetComponentInChildren<HeroCardView>(true) : nullptr;
    if (!card) return item;
    const std::string& id = _heroCardIdList[static_cast<size_t>(index)];
    const bool used = ModelView().Page == ResurrectionHeroPage::NotActive;
    // The card type set here decides what a click does later: SelectHero toggles an InResurrection
    // card and opens the hero's details for the other type.
    card->SetData(id, used ? HeroCardType::InResurrection : HeroCardType::InHeroCardListPage);
    // The mark is set on every fill, selected or not, so a card never shows the state of another
    // hero.
    card->SetSelect(_heroResurrectionIds.contains(id));
    return item;
}

void ResurrectionHeroView::SelectHero(HeroCardView* card) {
    if (!card) return;
    const std::string id = card->Id();
    if (card->CardType == HeroCardType::InResurrection) {
        // A click flips the selection without a limit. With 2 revivals left a third hero can still
        // be picked; RefreshConfirm then disables the confirm button until one is taken off again.
        const bool select = !_heroResurrectionIds.contains(id);
        if (select)
            _heroResurrectionIds.insert(id);
        else
            _heroResurrectionIds.erase(id);
        card->SetSelect(select);
        RefreshConfirm();
        return;
    }
    const UserData* user = UserDataUpdateManager::UserDataInstance.get();
    const std::shared_ptr<HeroData>* hero = user && user->HeroDictionary ? user->HeroDictionary->get(id) : nullptr;
    // A hero spent since the list was built (eaten by a level-up opened from here) has no details to show: the
    // lists are built again from what the player holds.
    if (!hero || !*hero) {
        ModelView().InvokeDataChangeEvent();
        return;
    }
    // The page receives the whole sorted list along with the clicked id, in the order shown on the
    // grid.
    ViewHelper::OpenHeroDetailPage(_heroCardIdList, id, (*hero)->BaseId, Name);
}

void ResurrectionHeroView::ResurrectionButtonClick() {
    // The command takes its own copy of the ids, so the selection can be cleared right after it is
    // sent.
    std::vector<std::string> ids(_heroResurrectionIds.begin(), _heroResurrectionIds.end());
    std::make_shared<ResurrectionGveHeroCommand>(Foundation::Utility::GetServerTimeStamp(),
                                                 UserDataUpdateManager::UserDataInstance, ModelView().GveId,
                                                 std::move(ids))
        ->Execute();
    // Emptying the selection disables the confirm button at once, so a second press cannot send
    // the same heroes again.
    _heroResurrectionIds.clear();
    RefreshConfirm();
}

void ResurrectionHeroView::ResurrectionGveHeroSuccess() {
    CommonNoticeTip::ShowNotice(I18N::GetString("ui_gve_hero_revived"));
    // Rebuilds the list and the number of revivals left from the player's present data.
    ModelView().InvokeDataChangeEvent();
}

void ResurrectionHeroView::EditTeamButtonClick() {
    // The team id was chosen by the co-op's kind in the model's SetData. Without a UI manager the
    // press does nothing.
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi(EditTeamPageName, std::make_shared<EditTeamPageParam>(EditTeamPageModeEnum::GveTeam,
                                                                              ModelView().TeamId, ModelView().GveId));
}

void ResurrectionHeroView::ActiveButtonClick() { ModelView().ChangePage(ResurrectionHeroPage::Active); }

void ResurrectionHeroView::NotActiveButtonClick() { ModelView().ChangePage(ResurrectionHeroPage::NotActive); }

void ResurrectionHeroView::ChangeSortBtnClick() {
    HeroOrTroopSortPanel* panel = ChangeSortPanel.Get();
    if (!panel) return;
    // The panel gets the current method before it becomes visible, so it opens with the right
    // choice.
    panel->SetData(ModelView().SortMethodEnum, HeroOrTroopSortPanel::SortEnum::Resurrection);
    panel->GetNode()->SetActive(true);
}

void ResurrectionHeroView::ChangeHeroSortMethod(HeroOrTroopSortMethod sortMethod, HeroOrTroopSortPanel* panel) {
    // The event is shared by all sort panels, so a choice made in a panel other than this screen's
    // own is ignored, as is the method already in use.
    if (!panel || panel != ChangeSortPanel.Get() || sortMethod == _lastSortMethodEnum) return;
    ModelView().SetSortMethod(sortMethod);
}

// The filter bar calls the handler registered by this screen, so no check of the sender is needed
// here.
void ResurrectionHeroView::FilterChangeSortType(HeroOrTroopSortMethod sortType) { ModelView().SetSortMethod(sortType); }

void ResurrectionHeroView::FilterChangeSelectType(HeroFilterColorType colorType) {
    ModelView().SetSelectMethod(colorType);
}

void ResurrectionHeroView::AfterBaseOnEnable() {
    clickToken_ = HeroCardView::ClickEvent.Add([this](HeroCardView* card) { SelectHero(card); });
    // Each button is stored with its token because removing the listener needs both.
    auto bind = [this](const engine::Ref<engine::Button>& button, void (ResurrectionHeroView::*action)()) {
        _buttons.emplace_back(button, Utility::AddButtonClickListener(button, [this, action] { (this->*action)(); }));
    };
    bind(ActiveButton, &ResurrectionHeroView::ActiveButtonClick);
    bind(NotActiveButton, &ResurrectionHeroView::NotActiveButtonClick);
    bind(ConfirmButton, &ResurrectionHeroView::ResurrectionButtonClick);
    bind(EditTeamButton, &ResurrectionHeroView::EditTeamButtonClick);
    bind(SortButton, &ResurrectionHeroView::ChangeSortBtnClick);
    successToken_ = ModelViewRespondListener::ResurrectionGveHeroEvent.Add([this] { ResurrectionGveHeroSuccess(); });
    sortToken_ = HeroOrTroopSortPanel::ChangeResurrectionSortMethodEvent.Add(
        [this](HeroOrTroopSortMethod method, HeroOrTroopSortPanel* panel) { ChangeHeroSortMethod(method, panel); });
    // The filter bar is optional; its two callbacks lead to the model, whose change event brings
    // the new order or colour to the grid.
    if (HeroListPageFilter* filter = HeroFilter.Get())
        filter->Register([this](HeroFilterColorType colour) { FilterChangeSelectType(colour); },
                         [this](HeroOrTroopSortMethod method) { FilterChangeSortType(method); });
}

void ResurrectionHeroView::AfterBaseOnDisable() {
    // The click, success and sort events belong to no single screen and outlive this one, and
    // their handlers hold a bare pointer to it. They must be removed here, or a later click would
    // call into a screen that is disabled or gone.
    if (clickToken_) HeroCardView::ClickEvent.Remove(clickToken_);
    for (auto& [button, token] : _buttons) Utility::RemoveButtonClickListener(button, token);
    _buttons.clear();
    if (successToken_) ModelViewRespondListener::ResurrectionGveHeroEvent.Remove(successToken_);
    if (sortToken_) HeroOrTroopSortPanel::ChangeResurrectionSortMethodEvent.Remove(sortToken_);
    clickToken_ = successToken_ = sortToken_ = 0;
    // The picks do not survive closing: the screen opens again with nobody selected.
    _heroResurrectionIds.clear();
    if (HeroListPageFilter* filter = HeroFilter.Get()) filter->UnRegister();
}

void ResurrectionHeroView::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    // A name already registered ends the call, so running it twice does not add the fields again.
    if (registry.Find(Name)) return;
    using V = ResurrectionHeroView;
    auto& type = RegisterScreenType<V>(Name);
    engine::AddField(type, "Content", &V::Content);
    engine::AddField(type, "HeroLoopGrid", &V::HeroLoopGrid);
    engine::AddField(type, "ActiveButton", &V::ActiveButton);
    engine::AddField(type, "NotActiveButton", &V::NotActiveButton);
    engine::AddField(type, "ActivePanel", &V::ActivePanel);
    engine::AddField(type, "NotActivePanel", &V::NotActivePanel);
    engine::AddField(type, "CanResurrectHeroNumberText", &V::CanResurrectHeroNumberText);
    engine::AddField(type, "ConfirmButton", &V::ConfirmButton);
    engine::AddField(type, "EditTeamButton", &V::EditTeamButton);
    engine::AddField(type, "NoHeroTip", &V::NoHeroTip);
    engine::AddField(type, "SortButton", &V::SortButton);
    engine::AddField(type, "ChangeSortPanel", &V::ChangeSortPanel);
    engine::AddField(type, "HeroFilter", &V::HeroFilter);
}
