/*
 * Turns taps on hero cards and top slots into edits of the shown team in the editor's working
 * copy, and redraws what each edit touches. OnEnable subscribes to static events of the cards and
 * slots, and OnDisable drops those subscriptions. A handler fetches the team anew through
 * CurrentTeam, changes heroes and troops together by position, moves the shared selected position
 * and then refreshes slots, cells and figures. The grid draws from _heroIdList, so that list must
 * be rebuilt before the cells are.
 */
#include "features/hero_growth/team_editor/EditTeamHeroPanelView.h"

#include <array>
#include <cmath>

#include "base/CompositeFormat.h"
#include "base/Conversions.h"
#include "battle/flow/BattleFeatureHooks.h"
#include "battle/flow/TutorialStepEventEnum.h"
#include "battle/presentation/BattleRuleLineItem.h"
#include "features/hero_growth/team_editor/EditTeamPageModelView.h"
#include "features/hero_growth/team_editor/EditTeamTopHeroSlot.h"
#include "features/hero_growth/team_editor/TeamGroupView.h"
#include "features/hero_growth/team_editor/TeamPowerDisplay.h"
#include "features/heroes/cards/HeroCardView.h"
#include "features/heroes/roster/HeroCompareUtils.h"
#include "features/heroes/roster/HeroListPageFilter.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsTroop.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "platform/engine/tween/Tweens.h"
#include "player/HeroData.h"
#include "player/TroopData.h"
#include "player/UserData.h"
#include "ui/cards/HeroUtil.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/respond/ViewRespondListener.h"

using PlinthUtils::Utility;
using E = EditTeamPageModelView;

namespace {

// Positions of a team, in the order the selection moves through them.
constexpr std::array<const char*, 5> kPositions = {"0", "1", "2", "3", "4"};

// An entry with an empty hero id counts as a free position, just like a missing entry.
bool HasHero(const TeamData& team, const std::string& pos) {
    const std::string* hero = team.Heroes.get(pos);
    return hero && !hero->empty();
}

// The modes whose hero list counts only the panel's team as the editor's team.
bool SortsBySingleTeam(EditTeamPageModeEnum mode) {
    using M = EditTeamPageModeEnum;
    // A mode not listed falls to the default and sorts against all teams of the editor, so a new
    // mode has to be added here to count the panel's team alone.
    switch (mode) {
        case M::Default:
        case M::WorldTeam:
        case M::TitanTeam:
        case M::QuestTeam:
        case M::ArenaTeam:
        case M::HistoryTeam:
        case M::TrainingTowerTeam:
        case M::WorldBossTeam:
        case M::EventTower:
        case M::SpQuest:
        case M::DailyQuest:
            return true;
        default:
            return false;
    }
}

const GdsHero* DesignOf(const UserData& user, const std::string& heroId) {
    // Goes from the player's hero to its design record by base id. Null when the player lacks the
    // hero or the record is missing, so callers must test the result.
    const HeroData* hero = user.GetHeroDataByGuid(heroId);
    return hero ? OptionalRecord(GdsManager::IdHeroDictionary, hero->BaseId) : nullptr;
}

void Tip(const char* key) { CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString(key), false); }

}  // namespace

void EditTeamHeroPanelView::SetData(const std::string& teamId) { ModelView().SetTeamId(teamId); }

TeamData* EditTeamHeroPanelView::CurrentTeam() const {
    Dict<TeamData>* teams = E::Teams();
    // ModelView() is called on a non-const panel here; the cast lets const methods such as
    // ChooseTroop's kind look up the team, and this method itself changes nothing.
    EditTeamHeroPanelView* self = const_cast<EditTeamHeroPanelView*>(this);
    return teams ? teams->get(self->ModelView().TeamId()) : nullptr;
}

void EditTeamHeroPanelView::OnEnable() {
    // Armed before the base class enables the view, so the first cell built afterwards broadcasts
    // the tutorial step, even if the enabling itself builds it.
    _firstCellPending = true;
    // A sequence left from an earlier enable is stopped before its pointer is replaced; otherwise
    // it could go on running with nobody here holding it.
    if (_sequence) _sequence->Kill();
    _sequence = engine::Tweens::NewSequence();
    ViewBaseComponent::OnEnable();
    _slotSubscriptions.clear();
    // A tap on a filled slot and its remove button both end in RemoveHero. The handlers capture
    // this, so the subscriptions must not outlive the enabled state.
    _slotSubscriptions.push_back(
        EditTeamTopHeroSlot::HeroSlotClickAction.Subscribe([this](const std::string& pos) { RemoveHero(pos); }));
    _slotSubscriptions.push_back(
        EditTeamTopHeroSlot::HeroSlotRemoveAction.Subscribe([this](const std::string& pos) { RemoveHero(pos); }));
    _slotSubscriptions.push_back(
        EditTeamTopHeroSlot::AddHeroBtnClickAction.Subscribe([this](const std::string& pos) { SelectPos(pos); }));
    _switchSlotSubscription = EditTeamTopHeroSlot::SwitchHeroSlotAction.Subscribe(
        [this](const std::string& from, const std::string& to) { SwitchHeroSlot(from, to); });
    _cardClickSubscription = HeroCardView::ClickEvent.Subscribe([this](HeroCardView* card) { OnHeroCardClick(card); });
    _sortSubscription = HeroOrTroopSortPanel::ChangeSortMethodEvent.Subscribe(
        [this](HeroOrTroopSortMethod method, HeroOrTroopSortPanel* panel) { OnSortMethodChanged(method, panel); });
    _sortButtonToken = Utility::AddButtonClickListener(SortButton, [this] { OnSortButtonClick(); });
    _spSwitchSubscription = ViewRespondListener::SwitchSpHeroSuccessEvent.Subscribe(
        [this](const std::pair<std::string, std::string>& ids) { OnSwitchSpHero(ids); });
    // The filter's callbacks only set the model; the model then announces the change. This differs
    // from the sort panel's path, which also rebuilds the list itself.
    if (HeroListPageFilter* filter = HeroFilter.Get())
        filter->Register([this](HeroFilterColorType color) { ModelView().SetSelectMethod(color); },
                         [this](HeroOrTroopSortMethod method) { ModelView().SetSortMethod(method); });
}

void EditTeamHeroPanelView::OnDisable() {
    ViewBaseComponent::OnDisable();
    _slotSubscriptions.clear();
    _switchSlotSubscription.Reset();
    _cardClickSubscription.Reset();
    _sortSubscription.Reset();
    // Removal needs the token that OnEnable got for the listener; it is zeroed afterwards because
    // it no longer names one.
    Utility::RemoveButtonClickListener(SortButton, _sortButtonToken);
    _sortButtonToken = 0;
    _spSwitchSubscription.Reset();
    // Stops a power count still in progress before the pointer is dropped.
    if (_sequence) _sequence->Kill();
    _sequence.reset();
    if (HeroListPageFilter* filter = HeroFilter.Get()) filter->UnRegister();
}

void EditTeamHeroPanelView::Refresh() {
    EditTeamHeroPanelModelView& model = ModelView();
    const std::optional<std::string>& selected = E::CurrentSelectTeam();
    // The panel draws only while its own team is the one selected in the editor. For another team,
    // or none, the texts and cells stay as they are.
    if (model.TeamId().empty() || !selected || *selected != model.TeamId()) return;
    const std::shared_ptr<UserData> user = E::UserData();

    Utility::SetTextContent(TeamPosText, model.TeamOrder);
    Utility::SetTextContent(TeamNameText, model.TeamName);
    Utility::SetTextContent(TeamPowerText, model.TeamPower);
    ShowCost();

    // Must come before the grid refresh below, which takes its cell count from _heroIdList and
    // whose callback reads the ids by index.
    RefreshHeroList();
    RefreshHeroSlot();

    TeamGroupView::RefreshChallengeBattleRelatedInfo(E::IsChallengeBattleTeam(), SpecialRuleContent, SpecialRuleText,
                                                     SpecialElement, SpecialRealm);

    if (engine::LoopGridView* grid = HeroLoopGrid.Get())
        Utility::LoopGridRefresh(
            *grid, [this](engine::LoopGridView& g, int index, int, int) { return GetGridItem(g, index); },
            static_cast<int32_t>(_heroIdList.size()));

    // Brings the filter's display in line with the shared colour and the model's sort.
    if (HeroListPageFilter* filter = HeroFilter.Get())
        filter->Refresh(EditTeamHeroPanelModelView::FilterColorType(), model.SortMethodEnum);
}

void EditTeamHeroPanelView::RefreshHeroList() {
    _heroIdList.clear();
    const std::shared_ptr<UserData> user = E::UserData();
    if (!user || !user->HeroDictionary) return;

    // The team references of the sort: the player's saved teams, and the editor's teams.
    HeroCompareUtils::CommonHeroSortSetData();
    Dict<TeamData>* teams = E::Teams();
    // Static because HeroSortTeam keeps a pointer to it after this method returns; a local would
    // leave that pointer dangling. It is shared by all panels, so each call clears it and fills it
    // anew.
    static Dict<TeamData> singleTeam;
    singleTeam.clear();
    const TeamData* team = CurrentTeam();
    if (team && SortsBySingleTeam(E::EditTeamPageMode())) {
        // A copy of the team as it is now. Later edits of the working copy do not reach it until
        // the list is rebuilt.
        singleTeam.insert_or_assign(ModelView().TeamId(), *team);
        HeroCompareUtils::HeroSortTeam = &singleTeam;
    } else {
        // May be null when the editor has no teams.
        HeroCompareUtils::HeroSortTeam = teams;
    }

    const HeroFilterColorType color = EditTeamHeroPanelModelView::FilterColorType();
    _heroIdList.reserve(user->HeroDictionary->size());
    for (const auto& [id, hero] : *user->HeroDictionary) {
        if (!hero) continue;
        if (!HeroCompareUtils::IsHeroInColor(color, hero->BaseId)) continue;
        // A hero with a switch partner is listed only in the form marked as shown, so the pair
        // takes one cell and not two.
        if (!hero->Switch.empty() && !hero->IsShow) continue;
        _heroIdList.push_back(id);
    }
    // Sorted last, after HeroSortTeam has been set and the list filled.
    HeroCompareUtils::CommonHeroSort(_heroIdList, ModelView().SortMethodEnum, false);
}

engine::Node* EditTeamHeroPanelView::GetGridItem(engine::LoopGridView& grid, int32_t index) {
    // Null tells the grid that there is no cell at this index.
    if (index < 0 || static_cast<size_t>(index) >= _heroIdList.size()) return nullptr;
    // Fires once per enable: the first cell requested clears the flag, and scrolling or later
    // refreshes do not repeat the step.
    if (_firstCellPending) {
        _firstCellPending = false;
        BattleFeatureHooks::BroadcastTutorialStep(TutorialStepEventEnum::SelectHeroOpen);
    }
    engine::Node* item = grid.NewListViewItem(CellTemplate);
    if (HeroCardView* card = item ? item->GetComponentInChildren<HeroCardView>(true) : nullptr) {
        // Each card gets a list of its own, holding the selected hero's id or nothing when no hero
        // is selected.
        auto selection = std::make_shared<std::vector<std::string>>();
        if (std::optional<std::string> hero = E::CurrentSelectHeroId()) selection->push_back(std::move(*hero));
        card->SetData(_heroIdList[static_cast<size_t>(index)], HeroCardType::InTeamEditPageList, std::move(selection));
    }
    return item;
}

void EditTeamHeroPanelView::RefreshHeroSlot() {
    const std::string& teamId = ModelView().TeamId();
    // The slot's index in HeroSlots is its position key, so slot 0 shows position "0". The order
    // of the slots in the list therefore matters.
    for (size_t i = 0; i < HeroSlots.size(); ++i)
        if (EditTeamTopHeroSlot* slot = HeroSlots[i].Get()) slot->SetData(teamId, std::to_string(i));
}

void EditTeamHeroPanelView::RefreshShownCells() {
    // Redraws visible cells only and keeps the scroll place. The cell count is not passed on, so
    // this suits changes that leave the number of heroes the same.
    if (engine::LoopGridView* grid = HeroLoopGrid.Get(); grid && grid->ListViewInited()) grid->RefreshAllShownItem();
}

void EditTeamHeroPanelView::UpdateSelectPos(const TeamData& team) {
    std::string& pos = E::CurrentSelectPos;
    // With nothing selected, the search starts at position "0". In a full team the selection stays
    // empty.
    if (pos.empty()) {
        for (const char* p : kPositions)
            if (!HasHero(team, p)) {
                pos = p;
                return;
            }
        return;
    }
    // From the selected position on, wrapping after the last; the position itself may be the free one.
    const std::optional<int32_t> start = base::TryParseInt32(pos);
    // A position that is not a number is searched from 0.
    const int32_t from = start ? *start : 0;
    for (int32_t step = 0; step < static_cast<int32_t>(kPositions.size()); ++step) {
        // Adding 5 before the second modulo keeps the index within 0 to 4 even for a negative
        // start, where % alone gives a negative result. With "3" selected and 3, 4 and 0 filled,
        // the steps try 3, 4, 0 and then 1, and stop at 1 if it is free.
        const std::string candidate = kPositions[static_cast<size_t>(((from + step) % 5 + 5) % 5)];
        if (!HasHero(team, candidate)) {
            pos = candidate;
            return;
        }
    }
    // All five are filled: an empty position makes OnHeroCardClick ignore further heroes until the
    // player selects or frees a slot.
    pos.clear();
}

std::string EditTeamHeroPanelView::ChooseTroop(ElementEnum element, const TeamData& team) const {
    const std::shared_ptr<UserData> user = E::UserData();
    if (!user) return {};
    const EditTeamHeroPanelModelView& model = const_cast<EditTeamHeroPanelView*>(this)->ModelView();
    const TroopData* chosen = nullptr;
    // Takes the strongest of the element's visible troops. With powers 100, 300 and 300 the second
    // one wins, since a later troop must be strictly stronger.
    for (const std::string& id : HeroUtil::GetTroopListByElement(element, user->GetVisibleTroops(), &team)) {
        const TroopData* troop = user->GetTroopDataById(id);
        if (!troop) continue;
        if (model.UnderConstraint) {
            // Under a star limit a troop without a design record is passed over too, because its
            // stars cannot be checked. A troop exactly at the limit stays allowed.
            const GdsTroop* design = OptionalRecord(GdsManager::IdTroopDictionary, troop->BaseId);
            if (!design || design->Star > model.ConstraintTroopStar) continue;
        }
        // The earlier of equal troops stays.
        if (!chosen || troop->Power > chosen->Power) chosen = troop;
    }
    if (chosen) return chosen->Id;
    // The element's basic troop: its design id is the element's number.
    return user->GetFirstTroopIdByBaseId(std::to_string(static_cast<int32_t>(element)));
}

void EditTeamHeroPanelView::OnHeroCardClick(HeroCardView* card) {
    // The click event is shared by hero cards of other lists as well, so cards of another type are
    // ignored.
    if (!card || card->CardType != HeroCardType::InTeamEditPageList) return;
    if (card->IsSkillCard()) {
        Tip("ui_team_select_skill_card");
        return;
    }
    TeamData* team = CurrentTeam();
    const std::shared_ptr<UserData> user = E::UserData();
    if (!team || !user) return;
    const std::string heroId = card->Id();
    for (const auto& [pos, id] : team->Heroes)
        if (id == heroId) {
            // Return right after the removal: it erases from the very map this loop walks, and
            // going on would use an invalid iterator.
            RemoveHero(pos);
            return;
        }
    const std::string pos = E::CurrentSelectPos;
    if (pos.empty()) return;

    // The hero at the position gives its cost back.
    const HeroMVOBase* clicked = card->HeroMVO();
    // Stays 0 when the position is free or its slot has no hero model, so nothing is subtracted
    // then.
    int32_t replacedCost = 0;
    if (const std::optional<int32_t> index = base::TryParseInt32(pos);
        index && *index >= 0 && static_cast<size_t>(*index) < HeroSlots.size())
        if (EditTeamTopHeroSlot* slot = HeroSlots[static_cast<size_t>(*index)].Get())
            if (HasHero(*team, pos))
                if (const HeroMVOBase* replaced = slot->GetHeroMVO()) replacedCost = replaced->TeamCost;
    // With a team cost of 20, a replaced hero of 5 and a new one of 8, the result is 23. A maximum
    // of 23 still allows it; 22 shows the tip and leaves the team unchanged.
    const int32_t cost = ModelView().TeamCost - replacedCost + (clicked ? clicked->TeamCost : 0);
    if (cost > user->MaxTeamCost) {
        Tip("ui_team_cost_full");
        return;
    }

    const GdsHero* design = DesignOf(*user, heroId);
    // The last way out before the team is edited, so a hero without a design record leaves neither
    // a troop nor a hero behind.
    if (!design) return;
    // Read before the new hero is written below; afterwards the position would give the new hero
    // and the elements would always match.
    const GdsHero* previous = HasHero(*team, pos) ? DesignOf(*user, *team->Heroes.get(pos)) : nullptr;
    // A hero of the same element keeps the position's troop.
    if (!previous || previous->Element != design->Element)
        team->Troops.insert_or_assign(pos, ChooseTroop(design->Element, *team));
    team->Heroes.insert_or_assign(pos, heroId);

    // Moves the selection on before the redraw and the page's callback, so both run with the next
    // position. The hero just placed fills its position, so a free one after it is taken next.
    UpdateSelectPos(*team);
    AfterHeroesChanged(TutorialStepEventEnum::HeroSelected);
}

void EditTeamHeroPanelView::RemoveHero(std::string pos) {
    TeamData* team = CurrentTeam();
    if (!team) return;
    // The freed position becomes the selected one, so the next hero tapped goes there.
    E::CurrentSelectPos = pos;
    team->Heroes.erase(pos);
    // Hero and troop share the position key and are erased together, or a troop would remain
    // without its hero.
    team->Troops.erase(pos);
    AfterHeroesChanged(TutorialStepEventEnum::HeroSlotSelected);
}

void EditTeamHeroPanelView::AfterHeroesChanged(TutorialStepEventEnum step) {
    RefreshHeroSlot();
    // The list and its order stay; only the visible cells are drawn again, as their in-team state
    // may have changed.
    RefreshShownCells();
    RefreshPowerAndCost();
    // The callback is optional and runs after power and cost are up to date in the model.
    if (ChangeHeroAction) ChangeHeroAction();
    BattleFeatureHooks::BroadcastTutorialStep(step);
}

void EditTeamHeroPanelView::SelectPos(const std::string& pos) {
    E::CurrentSelectPos = pos;
    // Only the selection changes here, so neither the power nor the page's callback is involved.
    RefreshShownCells();
}

void EditTeamHeroPanelView::SwitchHeroSlot(const std::string& from, const std::string& to) {
    if (from == to) return;
    TeamData* team = CurrentTeam();
    // A drag from a free position does nothing.
    if (!team || !HasHero(*team, from)) return;
    // Hero and troop are copied first, because the writes below overwrite or erase the entries
    // they come from.
    const std::string hero = *team->Heroes.get(from);
    const std::string* fromTroop = team->Troops.get(from);
    const std::string troop = fromTroop ? *fromTroop : std::string();
    // If 1 holds hero A with troop X and 3 holds B with Y, moving 1 to 3 gives B with Y at 1 and A
    // with X at 3. With 3 free, 1 ends up without entries.
    if (HasHero(*team, to)) {
        const std::string* toTroop = team->Troops.get(to);
        team->Heroes.insert_or_assign(from, *team->Heroes.get(to));
        // A missing troop is written as an empty id, so it replaces the old troop and does not
        // leave it under the wrong hero.
        team->Troops.insert_or_assign(from, toTroop ? *toTroop : std::string());
    } else {
        team->Heroes.erase(from);
        team->Troops.erase(from);
    }
    team->Heroes.insert_or_assign(to, hero);
    team->Troops.insert_or_assign(to, troop);
    UpdateSelectPos(*team);
    RefreshHeroSlot();
    // The swap does not go through AfterHeroesChanged, so it has to raise the callback itself.
    if (ChangeHeroAction) ChangeHeroAction();
}

void EditTeamHeroPanelView::OnSwitchSpHero(const std::pair<std::string, std::string>& ids) {
    const auto& [hidden, shown] = ids;
    // Replaced in place, so the hero keeps its cell and the list is not sorted again.
    for (std::string& id : _heroIdList)
        if (id == hidden) id = shown;
    Dict<TeamData>* teams = E::Teams();
    if (!teams) return;
    const std::string& teamId = ModelView().TeamId();
    bool ownTeamChanged = false;
    // Other teams of the working copy take the shown form too, even though only a change in the
    // panel's own team leads to a redraw below. Troops stay with their positions.
    for (auto& [key, team] : *teams)
        for (auto& [pos, id] : team.Heroes)
            if (id == hidden) {
                id = shown;
                if (key == teamId) ownTeamChanged = true;
            }
    if (!ownTeamChanged) return;
    // The lookup cannot be null here: the flag was set from a key equal to this team id.
    UpdateSelectPos(*teams->get(teamId));
    AfterHeroesChanged(TutorialStepEventEnum::HeroSelected);
}

void EditTeamHeroPanelView::RefreshPowerAndCost() {
    EditTeamHeroPanelModelView& model = ModelView();
    // Kept before the refresh overwrites it, as the count needs both ends, for example from 1200
    // to 1500.
    const int32_t oldPower = model.TeamPower;
    model.RefreshTeamPowerAndTeamCost();
    team_power_display::CountPower(_sequence, TeamPowerText, TeamPowerAni, oldPower, model.TeamPower);
    ShowCost();
}

void EditTeamHeroPanelView::ShowCost() { team_power_display::ShowCost(TeamCostText, ModelView().TeamCost); }

void EditTeamHeroPanelView::OnSortButtonClick() {
    HeroOrTroopSortPanel* panel = SortPanel.Get();
    if (!panel) return;
    // Remembered so that OnSortMethodChanged can tell a real change from picking the same method
    // again.
    _sortMethodWhenOpened = ModelView().SortMethodEnum;
    panel->SetData(_sortMethodWhenOpened, HeroOrTroopSortPanel::SortEnum::Hero);
    panel->GetNode()->SetActive(true);
}

void EditTeamHeroPanelView::OnSortMethodChanged(HeroOrTroopSortMethod method, HeroOrTroopSortPanel* panel) {
    // The event is shared by sort panels, so only the answer of this view's own panel is taken.
    if (!panel || panel != SortPanel.Get() || method == _sortMethodWhenOpened) return;
    ModelView().SetSortMethod(method);
    // The ids are put in the new order first; the cells redrawn next look them up by index.
    RefreshHeroList();
    RefreshShownCells();
}

engine::Node* EditTeamHeroPanelView::GetNodeByRowAndCol(int32_t row, int32_t col, const std::string&) {
    engine::LoopGridView* grid = HeroLoopGrid.Get();
    if (!grid || row < 0 || col < 0 || col >= grid->ColumnCount()) return nullptr;
    // Rows are filled from left to right: with 5 columns, row 2 and column 3 give index 13, which
    // needs at least 14 items.
    const int index = row * grid->ColumnCount() + col;
    if (index >= grid->ItemTotalCount()) return nullptr;
    // A row below the fold has no cell until it is scrolled into view.
    grid->MovePanelToItemByRowColumn(row, col);
    // Asked only after the scroll, so that the cell for this index can exist.
    return grid->ShownItemByIndex(index);
}

void EditTeamHeroPanelView::RegisterType() {
    using engine::AddField;
    auto& registry = engine::ComponentRegistry::Instance();
    // Slot and view are checked separately, so a slot type that is already registered does not
    // stop the view from being registered, and a repeated call adds nothing.
    if (!registry.Find("EditTeamTopHeroSlot")) {
        using S = EditTeamTopHeroSlot;
        auto& slot = registry.Register<S>("EditTeamTopHeroSlot", engine::PhaseNone);
        AddField(slot, "HeroCard", &S::HeroCard);
        AddField(slot, "AddHeroBtn", &S::AddHeroBtn);
        AddField(slot, "HeroTeamCostText", &S::HeroTeamCostText);
        AddField(slot, "SelectImg", &S::SelectImg);
    }
    // The names given with the fields below are what each member is registered under, apart from
    // the member's own name.
    if (registry.Find("EditTeamHeroPanelView")) return;
    using V = EditTeamHeroPanelView;
    auto& view = registry.Register<V>("EditTeamHeroPanelView", engine::PhaseEndOfFrame);
    AddField(view, "TeamPosText", &V::TeamPosText);
    AddField(view, "TeamNameText", &V::TeamNameText);
    AddField(view, "TeamPowerText", &V::TeamPowerText);
    AddField(view, "TeamCostText", &V::TeamCostText);
    AddField(view, "HeroSlots", &V::HeroSlots);
    AddField(view, "TeamPowerAni", &V::TeamPowerAni);
    AddField(view, "SortButton", &V::SortButton);
    AddField(view, "SortPanel", &V::SortPanel);
    AddField(view, "HeroLoopGrid", &V::HeroLoopGrid);
    AddField(view, "SpecialRuleText", &V::SpecialRuleText);
    AddField(view, "SpecialElement", &V::SpecialElement);
    AddField(view, "SpecialRealm", &V::SpecialRealm);
    AddField(view, "SpecialRuleContent", &V::SpecialRuleContent);
    AddField(view, "HeroFilter", &V::HeroFilter);
}
