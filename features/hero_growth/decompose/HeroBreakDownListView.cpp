/*
 * Lists the heroes that may be decomposed, collects picks from card clicks and sends them off in
 * one command. A click changes _picks, has the model merge the yield anew and redraws the preview.
 * The button checks the picks and either sends them or asks first. When the decomposition event
 * arrives, the model's data change event is raised, and the refresh drops the picks and rebuilds
 * the list. A sort chosen in the panel sets _sortChange first, which makes that one refresh keep
 * the picks.
 */
#include "features/hero_growth/decompose/HeroBreakDownListView.h"

#include <algorithm>
#include <utility>

#include "features/hero_growth/commands/HeroDecomposeCommand.h"
#include "features/heroes/cards/HeroCardView.h"
#include "features/heroes/roster/HeroCompareUtils.h"
#include "features/heroes/roster/HeroListPageFilter.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsGrowStar.h"
#include "gamedata/units/GdsHero.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Node.h"
#include "player/HeroData.h"
#include "player/UserData.h"
#include "ui/facade/ViewHelper.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/UiYield.h"

using PlinthUtils::Utility;

namespace {

// Picks of more stars than this are rare enough to ask about.
constexpr int32_t HighStar = 3;

// Null when the rules record is absent. Callers then block no star and ask for no player level.
const GdsGrowStar* GrowStarRules() { return OptionalRecord(GdsManager::IdGrowStarDictionary, GdsGrowStar::RecordId); }

// A hero that gained a level, an ascension or a grow-star step is raised.
bool Raised(const HeroData& hero, const GdsHero& design) {
    // An unraised hero's grow star is ten times its stars: a 3-star hero at 30 is not raised, at
    // 31 it is.
    return hero.Level > 1 || hero.AscensionLevel > 1 || hero.GrowStar > 10 * design.Star;
}

}  // namespace

// Whatever is subscribed or bound here is undone in BeforeBaseOnDisable, so a new listener needs
// its counterpart there.
void HeroBreakDownListView::AfterBaseOnEnable() {
    _detailClick = HeroCardView::ClickInLevelOrBreakDownEvent.Subscribe(
        [this](const std::string& id) { ViewHelper::OpenHeroDetailPage(_list, id, {}, {}, false, false, true); });
    _sortEvent = HeroOrTroopSortPanel::ChangeSortMethodEvent.Subscribe(
        [this](HeroOrTroopSortMethod method, HeroOrTroopSortPanel* panel) { ChangeSortMethod(method, panel); });
    _breakDown = ViewRespondListener::HeroBreakDownEvent.Subscribe(
        [this](const std::shared_ptr<Yield>&) { ModelView().InvokeDataChangeEvent(); });
    _cardClick = HeroCardView::ClickEvent.Subscribe([this](HeroCardView* card) { SelectHeroCard(card); });
    // Skips a button that isn't set. The token is kept beside its button because removing the
    // listener takes both.
    auto bind = [this](const engine::Ref<engine::Button>& button, std::function<void()> action) {
        if (button.Get()) _buttons.emplace_back(button, Utility::AddButtonClickListener(button, std::move(action)));
    };
    bind(ChangeSortBtn, [this] {
        if (HeroOrTroopSortPanel* panel = ChangeSortPanel.Get()) {
            // The panel gets the current sort before it is made active, so it doesn't open with an
            // old choice.
            panel->SetData(ModelView().SortMethodEnum, HeroOrTroopSortPanel::SortEnum::BreakDown);
            panel->GetNode()->SetActive(true);
        }
    });
    bind(BreakDownButton, [this] { BreakDownButtonClick(); });
    _picks.clear();
    if (HeroListPageFilter* filter = HeroFilter.Get())
        filter->Register([this](HeroFilterColorType color) { ModelView().SetSelectMethod(color); },
                         [this](HeroOrTroopSortMethod method) { ModelView().SetSortMethod(method); });
}

void HeroBreakDownListView::BeforeBaseOnDisable() {
    _detailClick.Reset();
    _sortEvent.Reset();
    _breakDown.Reset();
    _cardClick.Reset();
    for (auto& [button, token] : _buttons) Utility::RemoveButtonClickListener(button, token);
    _buttons.clear();
    if (HeroListPageFilter* filter = HeroFilter.Get()) filter->UnRegister();
}

// Rebuilds _list from the player's heroes. The sort is noted in _builtSort even if there is no
// user, as ChangeSortMethod compares the next choice with it.
void HeroBreakDownListView::BuildList() {
    HeroBreakDownListModelView& model = ModelView();
    _builtSort = model.SortMethodEnum;
    _list.clear();
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user || !user->HeroDictionary) return;
    const GdsGrowStar* rules = GrowStarRules();
    for (const auto& [id, hero] : *user->HeroDictionary) {
        if (!hero) continue;
        const GdsHero* design = OptionalRecord(GdsManager::IdHeroDictionary, hero->BaseId);
        if (!design || !HeroCompareUtils::IsHeroInColor(model.FilterColorType(), *design) || design->HeroType != "0")
            continue;
        // A star found in BlockStarRules keeps all heroes of that star off the list, however far
        // they have grown.
        if (rules && std::ranges::find(rules->BlockStarRules, design->Star) != rules->BlockStarRules.end()) continue;
        _list.push_back(id);
    }
    // The shared sort data and the team are set before the sort is called. HeroSortTeam receives
    // the address of the user's own teams, so it is set again at each build to follow the current
    // user.
    HeroCompareUtils::CommonHeroSortSetData();
    if (user->Teams) HeroCompareUtils::HeroSortTeam = &*user->Teams;
    HeroCompareUtils::CommonHeroSort(_list, model.SortMethodEnum, true);
}

// Starts over with no picks unless the sort panel caused the refresh. In that case the picks, the
// model's yield and the preview stay as they are, and only the order of the cards changes.
void HeroBreakDownListView::Refresh() {
    HeroBreakDownListModelView& model = ModelView();
    if (!_sortChange) {
        if (::UiYield* yield = UiYield.Get()) yield->ClearList();
        _picks.clear();
        // With the picks just cleared, this replaces the model's yield with an empty one.
        model.GetItem(_picks);
    }
    BuildList();
    Utility::SetActive(NotChoose, _picks.empty());
    Utility::SetInteractable(BreakDownButton, !_picks.empty());
    if (_list.empty()) {
        Utility::SetActive(NoHeroCanChoose, true);
    } else {
        Utility::SetActive(NoHeroCanChoose, false);
        RefillGrid();
    }
    // The flag counts for one refresh only. Left set, it would keep the picks after a
    // decomposition, when their heroes are gone.
    _sortChange = false;
    if (HeroListPageFilter* filter = HeroFilter.Get()) filter->Refresh(model.FilterColorType(), model.SortMethodEnum);
}

void HeroBreakDownListView::RefillGrid() {
    if (engine::LoopGridView* grid = HeroLoopGrid.Get())
        Utility::LoopGridRefresh(
            *grid, [this](engine::LoopGridView& view, int index, int, int) { return LoopGridGetItem(view, index); },
            static_cast<int32_t>(_list.size()));
}

// Fills one card on the grid's request. An index outside _list gives null instead of reading past
// the end.
engine::Node* HeroBreakDownListView::LoopGridGetItem(engine::LoopGridView& grid, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= _list.size()) return nullptr;
    engine::Node* item = grid.NewListViewItem(HeroItemTemplate);
    // The card gets a copy of the picks as they are now. Later picks don't reach that copy, which
    // is why SelectHeroCard also marks the clicked card itself.
    if (HeroCardView* card = item ? item->GetComponentInChildren<HeroCardView>(true) : nullptr)
        card->SetData(_list[static_cast<size_t>(index)], HeroCardType::InBreakDownPage,
                      std::make_shared<const std::vector<std::string>>(_picks));
    return item;
}

void HeroBreakDownListView::SelectHeroCard(HeroCardView* card) {
    // The click event is shared by all hero cards, so clicks on cards of other pages arrive here
    // too and are dropped.
    if (!card || card->CardType != HeroCardType::InBreakDownPage) return;
    const std::string id = card->Id();
    // A second click takes the pick back. With picks a and b, clicking a leaves b; clicking a
    // again gives b, a, since a new pick goes to the end.
    if (auto at = std::ranges::find(_picks, id); at != _picks.end()) {
        _picks.erase(at);
        card->SetSelect(false);
    } else {
        _picks.push_back(id);
        card->SetSelect(true);
    }
    Utility::SetInteractable(BreakDownButton, !_picks.empty());
    Utility::SetActive(NotChoose, _picks.empty());
    // The yield must be merged before ShowPreview reads it, as GetItem raises no event that would
    // redraw the page.
    ModelView().GetItem(_picks);
    ShowPreview();
}

void HeroBreakDownListView::ShowPreview() {
    ::UiYield* yield = UiYield.Get();
    if (!yield) return;
    // Clearing comes first, so the new yield doesn't add to the items of the previous picks.
    yield->ClearList();
    if (ModelView().Yield) yield->Init(ModelView().Yield, false, nullptr, true);
}

// Sends plain picks at once and asks first when at least one is rare or raised. A player below the
// level in the first unlock cost gets no reaction; without such a cost there is no level check.
void HeroBreakDownListView::BreakDownButtonClick() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user) return;
    const GdsGrowStar* rules = GrowStarRules();
    if (rules && !rules->UnlockCost.empty() && rules->UnlockCost.front() &&
        user->Level < rules->UnlockCost.front()->MinPlayerLevel)
        return;
    if (_picks.empty()) return;
    bool high = false, raised = false;
    for (const std::string& id : _picks) {
        const HeroData* hero = user->GetHeroDataByGuid(id);
        const GdsHero* design = hero ? OptionalRecord(GdsManager::IdHeroDictionary, hero->BaseId) : nullptr;
        if (!design) continue;
        // One hero is enough to set a flag, and the two may come from different heroes. A 4-star
        // hero is high, a 3-star one is not.
        high = high || design->Star > HighStar;
        raised = raised || Raised(*hero, *design);
    }
    if (!high && !raised) return ConfirmBreakDown();
    // A fresh 4-star hero gives the text for high picks, a 3-star hero at level 5 the one for
    // raised picks. Both picked together give the combined text.
    const char* text = high ? (raised ? "confirm_decompose_hero_high_raised" : "decompose_hero_confirm")
                            : "confirm_decompose_hero_not_clean";
    // The dialog can outlast this page, so it holds a Ref instead of this. If the view is gone
    // when the player confirms, nothing is sent.
    ViewHelper::ShowConfirmDialogT2(
        I18N::GetString("error_popup_title"), I18N::GetString(text),
        [ref = engine::Ref<HeroBreakDownListView>(this)] {
            if (HeroBreakDownListView* view = ref.Get()) view->ConfirmBreakDown();
        },
        nullptr, false, I18N::GetString("ui_confirm"), I18N::GetString("ui_cancel"));
}

void HeroBreakDownListView::ConfirmBreakDown() {
    ViewHelper::ShowCommonMask(true);
    // Takes the picks as they stand at this moment, in pick order. They are not cleared here; the
    // refresh that follows the decomposition event does that.
    auto command = std::make_shared<HeroDecomposeCommand>(Foundation::Utility::GetServerTimeStamp(),
                                                          UserDataUpdateManager::UserDataInstance, _picks);
    command->Execute();
}

void HeroBreakDownListView::ChangeSortMethod(HeroOrTroopSortMethod method, HeroOrTroopSortPanel* panel) {
    // The sort event is shared by all sort panels, so only this page's own panel counts. Choosing
    // the sort already shown does nothing.
    if (panel != ChangeSortPanel.Get() || method == _builtSort) return;
    // Must be set before SetSortMethod, which raises the data change event. Set afterwards, it
    // would come too late and the picks would be lost.
    _sortChange = true;
    ModelView().SetSortMethod(method);
}

void HeroBreakDownListView::Register() {
    using engine::AddField;
    using V = HeroBreakDownListView;
    // Registers the screen under the same Name that ViewPath and ViewLayer look up. The fields are
    // then added to the returned type, each under its member's name.
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "HeroLoopGrid", &V::HeroLoopGrid);
    AddField(type, "BreakDownButton", &V::BreakDownButton);
    AddField(type, "UiYield", &V::UiYield);
    AddField(type, "ChangeSortPanel", &V::ChangeSortPanel);
    AddField(type, "ChangeSortBtn", &V::ChangeSortBtn);
    AddField(type, "NotChoose", &V::NotChoose);
    AddField(type, "NoHeroCanChoose", &V::NoHeroCanChoose);
    AddField(type, "HeroFilter", &V::HeroFilter);
}
