/*
 * Forwards the selected team to TeamEditorState, and on a reset clears that shared state before
 * the members reached through this class, where ArenaType writes through its reference.
 */
#include "features/hero_growth/EditTeamPageModelView.h"

#include <utility>

#include "ui/cards/TeamEditorState.h"

const std::optional<std::string>& EditTeamPageModelView::CurrentSelectTeam() {
    return TeamEditorState::CurrentSelectTeam();
}

void EditTeamPageModelView::SetCurrentSelectTeam(std::optional<std::string> teamId) {
    TeamEditorState::SetCurrentSelectTeam(std::move(teamId));
}

void EditTeamPageModelView::ResetStaticFields() {
    TeamEditorState::ResetStaticFields();
    CurrentSelectHeroId.reset();
    Teams.clear();
    ArenaType = GdsEnumArenaType::None;
}
