/*
 * Drives the troop panel of the team editor: the top slots, the list of troops that can go into
 * the selected position, and the team's power and cost. SetData hands the team id to the model
 * view, and Refresh draws from it. Clicks arrive through static events of the cards, slots and
 * swap screen; a change is written into the editor's team data and then goes through
 * AfterTroopChange, which redraws what depends on it. The selected position and team live in
 * EditTeamPageModelView and are shared with the other parts of the editor.
 */
#include "features/hero_growth/team_editor/EditTeamTroopPanelView.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "base/CompositeFormat.h"
#include "base/Conversions.h"
#include "base/NumberParse.h"
#include "battle/presentation/BattleRuleLineItem.h"
#include "features/hero_growth/team_editor/EditTeamPageModelView.h"
#include "features/hero_growth/team_editor/EditTeamTopTroopSlot.h"
#include "features/hero_growth/team_editor/SwapHeroTroopView.h"
#include "features/hero_growth/team_editor/TeamGroupView.h"
#include "features/hero_growth/team_editor/TeamPowerDisplay.h"
#include "features/heroes/cards/TroopCardView.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsTroop.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "platform/engine/tween/Tweens.h"
#include "player/TroopData.h"
#include "player/UserData.h"
#include "ui/cards/HeroUtil.h"
#include "ui/framework/UiManager.h"

using PlinthUtils::Utility;
using E = EditTeamPageModelView;

namespace {

// The screen that asks whether two heroes should swap troops. Its answer comes back through
// SwapHeroTroopView::SwapAction to OnSwapAgreed.
constexpr const char* kSwapScreen = "SwapHeroTroopView";

// Troops without a design record count as None, so they match each other in the element filter.
ElementEnum ElementOf(const TroopData& troop) {
    const GdsTroop* design = OptionalRecord(GdsManager::IdTroopDictionary, troop.BaseId);
    return design ? design->Element : ElementEnum::None;
}

}  // namespace

void EditTeamTroopPanelView::SetData(const std::string& teamId) { ModelView().SetTeamId(teamId); }

bool EditTeamTroopPanelView::ShowsSelectedTeam() {
    const std::string& teamId = ModelView().TeamId();
    const std::optional<std::string>& selected = E::CurrentSelectTeam();
    return !teamId.empty() && selected && *selected == teamId;
}

// Returns a pointer into the editor's own data, so writing through it changes the team. Callers
// must handle null.
TeamData* EditTeamTroopPanelView::CurrentTeam() {
    // Only the selected team is edited, and only while the panel shows it.
    if (!ShowsSelectedTeam()) return nullptr;
    Dict<TeamData>* teams = E::Teams();
    return teams ? teams->get(ModelView().TeamId()) : nullptr;
}

// Gives -1 when no troop is selected or the player lacks it, the same value GetGridItem passes to
// switch the stronger-troop hint off.
int32_t EditTeamTroopPanelView::CurrentSelectTroopPower() const {
    const std::shared_ptr<UserData> user = E::UserData();
    const std::optional<std::string> id = E::CurrentSelectTroopId();
    const TroopData* troop = user && id ? user->GetTroopDataById(*id) : nullptr;
    return troop ? troop->Power : -1;
}

void EditTeamTroopPanelView::OnEnable() {
    _sequence = engine::Tweens::NewSequence();
    ViewBaseComponent::OnEnable();
    _cardClickSubscription =
        TroopCardView::ClickEvent.Subscribe([this](TroopCardView* card) { OnTroopCardClick(card); });
    _addSubscription = EditTeamTopTroopSlot::AddTroopBtnClickAction.Subscribe(
        [this](const std::string& pos) { OnAddTroopBtnClick(pos); });
    _slotSubscription =
        EditTeamTopTroopSlot::TroopSlotClickAction.Subscribe([this](const std::string& pos) { OnTroopSlotClick(pos); });
    _swapSubscription =
        SwapHeroTroopView::SwapAction.Subscribe([this](const std::string& heroId) { OnSwapAgreed(heroId); });
}

// The cached troops are dropped along with the fetched flag, so the next time the panel is enabled
// it asks the player data again. The sequence is killed before it is released, which ends a
// running power animation.
void EditTeamTroopPanelView::OnDisable() {
    ViewBaseComponent::OnDisable();
    _cardClickSubscription.Reset();
    _addSubscription.Reset();
    _slotSubscription.Reset();
    _swapSubscription.Reset();
    if (_sequence) _sequence->Kill();
    _sequence.reset();
    _visibleTroops.clear();
    _visibleTroopsFetched = false;
}

void EditTeamTroopPanelView::Refresh() {
    // A panel whose team is not the selected one keeps its present content.
    if (!ShowsSelectedTeam()) return;
    EditTeamTroopPanelModelView& model = ModelView();

    Utility::SetTextContent(TeamPosText, model.TeamOrder);
    Utility::SetTextContent(TeamNameText, model.TeamName);
    Utility::SetTextContent(TeamPowerText, model.TeamPower);
    ShowCost();
    // Must come before RebuildGrid, which takes its cell count from the list built here.
    RefreshTroopList();
    RefreshTroopSlot();
    TeamGroupView::RefreshChallengeBattleRelatedInfo(E::IsChallengeBattleTeam(), SpecialRuleContent, SpecialRuleText,
                                                     SpecialElement, SpecialRealm);
    RebuildGrid(false);
}

// Orders troops by team code, then by higher power, then by lower base id. With equal codes, power
// 500 comes before 300; with equal power too, base id 101 comes before 205. The sort is stable, so
// full ties keep their former order. Null entries are dropped, so the list can get shorter.
void EditTeamTroopPanelView::SortTroops(std::vector<std::shared_ptr<TroopData>>& troops, const UserData& user) {
    // The keys are worked out once per troop, since looking up teams and parsing ids in the
    // comparison would repeat the work many times.
    struct Keyed {
        int64_t code;
        int32_t power;
        int64_t baseId;
        std::shared_ptr<TroopData> troop;
    };
    // A team table the player does not have is passed on as null.
    const Dict<TeamData>* normal = user.Teams ? &*user.Teams : nullptr;
    const Dict<TeamData>* arena = user.ArenaTeams ? &*user.ArenaTeams : nullptr;
    const Dict<Dict<TeamData>>* special = user.SpecialTeams ? &*user.SpecialTeams : nullptr;
    std::vector<Keyed> keyed;
    keyed.reserve(troops.size());
    for (std::shared_ptr<TroopData>& troop : troops) {
        if (!troop) continue;
        // Kept for a troop that is in no team, or whose first code is no number.
        int64_t code = NoTeamCode;
        // The codes come lowest first.
        if (const auto codes = UserData::GetTroopInTeams(troop->Id, nullptr, normal, arena, special);
            codes && !codes->empty())
            code = base::TryParseInt64(codes->front()).value_or(NoTeamCode);
        // A base id that is no number goes after the numbered ones.
        const int64_t baseId = base::TryParseInt64(troop->BaseId).value_or(std::numeric_limits<int64_t>::max());
        // Braced values are evaluated from left to right, so the power is read before the pointer
        // is moved away.
        keyed.push_back({code, troop->Power, baseId, std::move(troop)});
    }
    std::ranges::stable_sort(keyed, [](const Keyed& a, const Keyed& b) {
        if (a.code != b.code) return a.code < b.code;
        if (a.power != b.power) return a.power > b.power;
        return a.baseId < b.baseId;
    });
    troops.clear();
    for (Keyed& k : keyed) troops.push_back(std::move(k.troop));
}

// Keeps the order of the given troops, and includes the selected troop itself if it is among them.
// Without a selected troop, or with one the player lacks, the result is empty.
std::vector<std::string> EditTeamTroopPanelView::TroopsOfSelectedElement(
    const std::vector<std::shared_ptr<TroopData>>& troops, const UserData& user,
    const std::optional<std::string>& selectedTroopId) {
    std::vector<std::string> ids;
    const TroopData* selected = selectedTroopId ? user.GetTroopDataById(*selectedTroopId) : nullptr;
    if (!selected) return ids;
    const ElementEnum element = ElementOf(*selected);
    for (const std::shared_ptr<TroopData>& troop : troops)
        if (troop && ElementOf(*troop) == element) ids.push_back(troop->Id);
    return ids;
}

void EditTeamTroopPanelView::RefreshTroopList() {
    _troopIdList.clear();
    if (const std::shared_ptr<UserData> user = E::UserData()) {
        // A separate flag is needed because an empty list is a valid result and should not cause
        // another fetch.
        if (!_visibleTroopsFetched) {
            _visibleTroops = user->GetVisibleTroops();
            _visibleTroopsFetched = true;
        }
        // Sorted on each refresh, not just after the fetch, because power and team membership can
        // change in between.
        SortTroops(_visibleTroops, *user);
        _troopIdList = TroopsOfSelectedElement(_visibleTroops, *user, E::CurrentSelectTroopId());
    }
    // Also shown when no troop is selected, since the list is empty then too.
    Utility::SetActive(NoTroop, _troopIdList.empty());
}

// The grid gets just a count and a callback; the cells read _troopIdList by index, so the list
// must be up to date before this call. With resetPos false the scroll position is meant to stay.
void EditTeamTroopPanelView::RebuildGrid(bool resetPos) {
    if (engine::LoopGridView* grid = TroopLoopGrid.Get())
        Utility::LoopGridRefresh(
            *grid, [this](engine::LoopGridView& g, int index, int, int) { return GetGridItem(g, index); },
            static_cast<int32_t>(_troopIdList.size()), resetPos);
}

engine::Node* EditTeamTroopPanelView::GetGridItem(engine::LoopGridView& grid, int32_t index) {
    // The sign is tested first, because a negative index cast to size_t would turn into a huge
    // number.
    if (index < 0 || static_cast<size_t>(index) >= _troopIdList.size()) return nullptr;
    engine::Node* item = grid.NewListViewItem(CellTemplate);
    if (TroopCardView* card = item ? item->GetComponentInChildren<TroopCardView>(true) : nullptr) {
        // Holds the selected troop's id, or nothing, so that the card can tell whether it is the
        // selected one.
        auto selection = std::make_shared<std::vector<std::string>>();
        if (std::optional<std::string> troop = E::CurrentSelectTroopId()) selection->push_back(std::move(*troop));
        const EditTeamPageModeEnum mode = E::EditTeamPageMode();
        const int32_t power = EditTeamTopTroopSlot::HidesStrongerTroopHint(mode) ? -1 : CurrentSelectTroopPower();
        card->SetData(_troopIdList[static_cast<size_t>(index)], TroopCardType::InTeamEditPageList, ElementEnum::None,
                      std::move(selection), power, ModelView().TeamId(), mode);
    }
    return item;
}

// The place in TroopSlots is the position key: the first slot shows position "0", the second "1".
// Reordering the field's entries would therefore show troops at other positions.
void EditTeamTroopPanelView::RefreshTroopSlot() {
    const std::string& teamId = ModelView().TeamId();
    for (size_t i = 0; i < TroopSlots.size(); ++i)
        if (EditTeamTopTroopSlot* slot = TroopSlots[i].Get()) slot->SetData(teamId, std::to_string(i));
}

// Redraws the visible cells without rebuilding or sorting the list, so the cells keep their places
// after a troop change.
void EditTeamTroopPanelView::RefreshShownCells() {
    if (engine::LoopGridView* grid = TroopLoopGrid.Get(); grid && grid->ListViewInited()) grid->RefreshAllShownItem();
}

void EditTeamTroopPanelView::OnAddTroopBtnClick(const std::string& pos) {
    // Stored before the action runs, so its handler already finds the new position.
    E::CurrentSelectPos = pos;
    if (AddTroopAction) AddTroopAction(pos);
}

// The list depends on the selected troop, so the position is stored first. The grid goes back to
// its start, as the list may now hold another element.
void EditTeamTroopPanelView::OnTroopSlotClick(const std::string& pos) {
    E::CurrentSelectPos = pos;
    RefreshTroopList();
    RebuildGrid(true);
}

// Puts the clicked list troop into the selected position. A troop already there changes nothing, a
// troop equipped by a hero of this team opens the swap screen instead, and any other is written at
// once.
void EditTeamTroopPanelView::OnTroopCardClick(TroopCardView* card) {
    if (!card || card->CardType() != TroopCardType::InTeamEditPageList) return;
    TeamData* team = CurrentTeam();
    const std::string& pos = E::CurrentSelectPos;
    if (!team || pos.empty()) return;
    const std::string troopId = card->Id();
    // The team copy is what the top slot's card shows; it is read here because the card rebuilds its display
    // model only at its next refresh.
    const std::string* current = team->Troops.get(pos);
    if (current && *current == troopId) return;
    if (const std::optional<std::string> hero = HeroUtil::GetTroopEquippedHeroId(troopId, team)) {
        if (UiManager* manager = UiManager::Instance()) manager->ShowUi(kSwapScreen, *hero);
        return;
    }
    team->Troops.insert_or_assign(pos, troopId);
    AfterTroopChange();
}

// Swaps the troops of the selected position and the position where the given hero stands; heroes
// and troops share the same position keys. With T1 at "0" and T2 at the hero's position "2", "0"
// ends up with T2 and "2" with T1. Nothing happens if the hero is not in the team or already
// stands at the selected position.
void EditTeamTroopPanelView::OnSwapAgreed(const std::string& heroId) {
    TeamData* team = CurrentTeam();
    const std::string& pos = E::CurrentSelectPos;
    if (!team || pos.empty()) return;
    const auto other = std::ranges::find_if(team->Heroes, [&](const auto& slot) { return slot.second == heroId; });
    if (other == team->Heroes.end() || other->first == pos) return;
    const std::string* mine = team->Troops.get(pos);
    const std::string* theirs = team->Troops.get(other->first);
    // Copied before the writes, because the first assignment can overwrite the string that mine
    // points to. A position without a troop gives an empty id, which the slots show as empty.
    const std::string mineId = mine ? *mine : std::string();
    const std::string theirsId = theirs ? *theirs : std::string();
    team->Troops.insert_or_assign(pos, theirsId);
    team->Troops.insert_or_assign(other->first, mineId);
    AfterTroopChange();
}

// ChangeTroopAction comes last, so its handler finds the slots, the cells and the model's power
// and cost already updated.
void EditTeamTroopPanelView::AfterTroopChange() {
    RefreshTroopSlot();
    RefreshShownCells();
    RefreshPowerAndCost();
    if (ChangeTroopAction) ChangeTroopAction();
}

void EditTeamTroopPanelView::RefreshPowerAndCost() {
    EditTeamTroopPanelModelView& model = ModelView();
    // Read before the model is refreshed, which overwrites it. A change from 1200 to 1350 passes
    // both numbers on, so the display can count from one to the other.
    const int32_t oldPower = model.TeamPower;
    model.RefreshTeamPowerAndTeamCost();
    team_power_display::CountPower(_sequence, TeamPowerText, TeamPowerAni, oldPower, model.TeamPower);
    ShowCost();
}

void EditTeamTroopPanelView::ShowCost() { team_power_display::ShowCost(TeamCostText, ModelView().TeamCost); }

void EditTeamTroopPanelView::RegisterType() {
    using engine::AddField;
    using T = EditTeamTroopPanelView;
    auto& registry = engine::ComponentRegistry::Instance();
    // Makes a second registration do nothing.
    if (registry.Find("EditTeamTroopPanelView")) return;
    auto& panel = registry.Register<T>("EditTeamTroopPanelView", engine::PhaseEndOfFrame);
    AddField(panel, "TeamPosText", &T::TeamPosText);
    AddField(panel, "TeamNameText", &T::TeamNameText);
    AddField(panel, "TeamPowerText", &T::TeamPowerText);
    AddField(panel, "TeamCostText", &T::TeamCostText);
    AddField(panel, "TroopSlots", &T::TroopSlots);
    AddField(panel, "TeamPowerAni", &T::TeamPowerAni);
    AddField(panel, "NoTroop", &T::NoTroop);
    AddField(panel, "TroopLoopGrid", &T::TroopLoopGrid);
    AddField(panel, "SpecialRuleText", &T::SpecialRuleText);
    AddField(panel, "SpecialElement", &T::SpecialElement);
    AddField(panel, "SpecialRealm", &T::SpecialRealm);
    AddField(panel, "SpecialRuleContent", &T::SpecialRuleContent);
}
