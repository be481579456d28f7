/*
 * Fills the hero panel's figures for one team from the editor's working copy, which
 * EditTeamPageModelView holds as shared static state. UpdateInternalData looks the team up,
 * derives its order and name, then refreshes power and cost and last the troop-star limit. The
 * view also calls the power and cost step by itself after it edits the team. The colour filter
 * lives in a static of HeroCompareUtils, so it is not tied to one panel, while the sort method is
 * held here and written through to the stored one.
 */
#include "features/hero_growth/team_editor/EditTeamHeroPanelModelView.h"

#include <memory>

#include "base/NumberParse.h"
#include "features/hero_growth/team_editor/EditTeamPageModelView.h"
#include "features/heroes/roster/HeroCompareUtils.h"
#include "gamedata/records/towers/GdsChallengeEvent.h"
#include "gamedata/rules/Constraint.h"
#include "gamedata/rules/DesignValueRecords.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/ModeBattleRule.h"
#include "player/UserData.h"

namespace {

// The first troop-star item of the constraint, if any.
const TroopStarConstraintItem* TroopStarItem(const Constraint* constraint) {
    // A constraint without an item list counts as no limit, the same as a null constraint.
    if (!constraint || !constraint->Items) return nullptr;
    // Items of other kinds fail the cast and are skipped, so a troop-star item is found at
    // whatever place it has in the list. With several, the first one decides.
    for (const auto& item : *constraint->Items)
        if (const auto* star = dynamic_cast<const TroopStarConstraintItem*>(item.get())) return star;
    return nullptr;
}

}  // namespace

HeroFilterColorType EditTeamHeroPanelModelView::FilterColorType() {
    return HeroCompareUtils::EditTeamHeroPanelViewColor;
}

void EditTeamHeroPanelModelView::SetFilterColorType(HeroFilterColorType color) {
    HeroCompareUtils::EditTeamHeroPanelViewColor = color;
}

void EditTeamHeroPanelModelView::SetSortMethod(HeroOrTroopSortMethod method) {
    // Stored before the change is announced, so a listener that loads the stored sort reads the
    // new method.
    HeroCompareUtils::CommonHeroSaveSortType(method);
    SortMethodEnum = method;
    InvokeDataChangeEvent();
}

void EditTeamHeroPanelModelView::SetSelectMethod(HeroFilterColorType color) {
    SetFilterColorType(color);
    InvokeDataChangeEvent();
}

void EditTeamHeroPanelModelView::RefreshTeamPowerAndTeamCost() {
    const Dict<TeamData>* teams = EditTeamPageModelView::Teams();
    const std::shared_ptr<::UserData> user = EditTeamPageModelView::UserData();
    // On a missing team or user the previous power and cost stay as they were; they are not reset
    // to zero.
    if (!teams || !user || !teams->contains(_teamId)) return;
    TeamPower = user->GetTeamPower(*teams, _teamId);
    TeamCost = user->GetTeamCost(*teams, _teamId);
}

void EditTeamHeroPanelModelView::Activate() {
    // The stored sort is loaded before the base class activates, so whatever the activation sets
    // off finds it in SortMethodEnum.
    SortMethodEnum = HeroCompareUtils::CommonHeroLoadSortType();
    ModelViewBase::Activate();
}

void EditTeamHeroPanelModelView::UpdateInternalData() {
    const Dict<TeamData>* teams = EditTeamPageModelView::Teams();
    // An early return here leaves the fields of the team shown before untouched.
    if (_teamId.empty() || !teams) return;
    const TeamData* team = teams->get(_teamId);
    if (!team) return;
    // A team key that is not a number has no order to show.
    const std::optional<int32_t> number = base::TryParseInt32(_teamId);
    // Team ids count from zero and the shown order from one: id "0" gives "1", and id "abc" gives
    // an empty text.
    TeamOrder = number ? std::to_string(*number + 1) : std::string();
    // Needs TeamOrder from the line above, as it is passed on for the name.
    TeamName = EditTeamPageModelView::GetTeamNameByEditTeamPageModeEnum(EditTeamPageModelView::EditTeamPageMode(),
                                                                        team->TeamName, TeamOrder);
    RefreshTeamPowerAndTeamCost();
    RefreshTroopStarConstraint();
}

void EditTeamHeroPanelModelView::RefreshTroopStarConstraint() {
    // Cleared first, so a mode without a star item lifts a limit left by an earlier refresh.
    // ConstraintTroopStar keeps its old value then and means nothing.
    UnderConstraint = false;
    using E = EditTeamPageModelView;
    const Constraint* constraint = nullptr;
    if (E::IsChallengeEventTeam()) {
        const GdsChallengeEvent* event = OptionalRecord(GdsManager::IdChallengeEventDictionary, E::ChallengeEventId);
        const int32_t index = E::ChallengeEventModesIndex;
        // The sign is tested before the cast, since -1 would turn into a huge unsigned index. An
        // empty mode entry leaves the constraint null.
        if (event && index >= 0 && static_cast<size_t>(index) < event->ChallengeModes.size() &&
            event->ChallengeModes[static_cast<size_t>(index)])
            constraint = event->ChallengeModes[static_cast<size_t>(index)]->TroopConstraint.get();
    } else if (E::IsTournamentTeam() || (E::IsArenaDefenseTeam() && E::ArenaType == GdsEnumArenaType::Tournament)) {
        const std::shared_ptr<::UserData> user = E::UserData();
        const GdsSpecialRule* rule =
            user ? OptionalRecord(GdsManager::IdSpecialRuleDictionary, user->TournamentSpecialRuleId) : nullptr;
        // Without a user or a rule record the constraint stays null and the troops are not
        // limited.
        if (rule) constraint = rule->TroopConstraint.get();
    }
    if (const TroopStarConstraintItem* star = TroopStarItem(constraint)) {
        UnderConstraint = true;
        ConstraintTroopStar = star->_star;
    }
}
