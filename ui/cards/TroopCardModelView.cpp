/*
 * Rebuilds a troop card's data from the bound instance id: first the display model, then the team
 * flags and team numbers, then the constraint of the team editor's current mode. The constraint
 * steps read the star and the base id out of the display model, so they rely on the fill before
 * them. Teams come from the signed-in player's data, while the mode and its keys come from the
 * static TeamEditorState.
 */
#include "ui/cards/TroopCardModelView.h"

#include <algorithm>

#include "base/NumberParse.h"
#include "gamedata/records/towers/GdsChallengeEvent.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/ModeBattleRule.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Log.h"
#include "player/HeroHelper.h"
#include "player/UserData.h"
#include "ui/cards/TeamEditorState.h"

std::shared_ptr<UserData> TroopCardModelView::UserData() { return UserDataUpdateManager::UserDataInstance; }

void TroopCardModelView::UpdateInternalData() {
    Teams.clear();
    if (!TroopMVO) TroopMVO = std::make_unique<TroopMVOBase>();
    TroopMVO->UpdateFrom(_id);

    // The leading :: is needed because the member function UserData hides the class of that name
    // here.
    const std::shared_ptr<::UserData> user = UserData();
    static const Dict<TeamData> none;
    const Dict<TeamData>& normal = user && user->Teams ? *user->Teams : none;
    const Dict<TeamData>& arena = user && user->ArenaTeams ? *user->ArenaTeams : none;
    IsInNormalTeam = TroopHelper::IsTroopInSpecificTeam(normal, TroopMVO->Id());
    IsInArenaTeam = TroopHelper::IsTroopInSpecificTeam(arena, TroopMVO->Id());
    IsInSpecialTeam = user && TroopHelper::IsTroopInSpecialTeams(*user, TroopMVO->Id());

    for (const auto& [key, team] : normal)
        for (const auto& [slot, troopId] : team.Troops)
            // A key that is not a number cannot be shown as a team number and is skipped.
            if (troopId == _id)
                if (const auto number = base::TryParseInt32(key)) Teams.push_back(*number);
    // Sorted after parsing, so keys "10" and "2" give 2, 10 and not the text order.
    std::sort(Teams.begin(), Teams.end());

    // Cleared up front because both checks return early outside their modes; otherwise the last
    // troop's verdict would stay.
    IsLimitedByConstraint = false;
    RefreshChallengeEventData();
    RefreshTournamentData();
}

void TroopCardModelView::RefreshChallengeEventData() {
    if (TeamEditorState::Mode != EditTeamPageModeEnum::ChallengeEventTeam) return;
    const GdsChallengeEvent* event =
        OptionalRecord(GdsManager::IdChallengeEventDictionary, TeamEditorState::ChallengeEventId);
    // With two modes, 0 and 1 pass; 2, -1 and a null entry end in the log, and the troop stays
    // unlimited.
    const int32_t index = TeamEditorState::ChallengeEventModesIndex;
    // Without the event's mode entry there is nothing to check the troop against.
    if (!event || index < 0 || static_cast<size_t>(index) >= event->ChallengeModes.size() ||
        !event->ChallengeModes[static_cast<size_t>(index)]) {
        engine::Log::Error("TroopCardModelView: no mode " + std::to_string(index) + " of challenge event \"" +
                           TeamEditorState::ChallengeEventId + "\"");
        return;
    }
    ApplyConstraint(event->ChallengeModes[static_cast<size_t>(index)]->TroopConstraint.get(),
                    ConstraintTarget{TroopMVO->Stars});
}

void TroopCardModelView::RefreshTournamentData() {
    const bool tournament = TeamEditorState::Mode == EditTeamPageModeEnum::TournamentTeam ||
                            (TeamEditorState::Mode == EditTeamPageModeEnum::ArenaDefenceTeam &&
                             TeamEditorState::ArenaType == GdsEnumArenaType::Tournament);
    if (!tournament) return;
    const std::shared_ptr<::UserData> user = UserData();
    const GdsSpecialRule* rule =
        user ? OptionalRecord(GdsManager::IdSpecialRuleDictionary, user->TournamentSpecialRuleId) : nullptr;
    if (!rule) return;
    ApplyConstraint(rule->TroopConstraint.get(), ConstraintTarget{ConstraintTroop{TroopMVO->TroopData.BaseId}});
}

void TroopCardModelView::ApplyConstraint(const ::Constraint* constraint, const ConstraintTarget& target) {
    if (!constraint) return;
    ::ConstraintReasonEnum reason = ::ConstraintReasonEnum::None;
    ConstraintValue value;
    IsLimitedByConstraint = constraint->Check(target, reason, value) != 0;
    ConstraintReasonEnum = reason;
    // The value can hold other types, so the star is kept only when the rejection carries an
    // integer.
    if (reason == ::ConstraintReasonEnum::Star)
        if (const int32_t* star = std::get_if<int32_t>(&value)) ConstraintStar = *star;
}

void TroopCardModelView::Deactivate() {
    // Cleared directly and not through SetId, so no change is announced, and DataReady() is
    // already false when the base class runs.
    _id.clear();
    ModelViewBase::Deactivate();
    IsSelect = false;
}
