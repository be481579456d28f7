/*
 * Writes and clears the selection the team screens share. A write stores the id before raising the
 * event; a reset raises nothing and drops the subscribers.
 */
#include "ui/cards/TeamEditorState.h"

#include <utility>

void TeamEditorState::SetCurrentSelectTeam(std::optional<std::string> teamId) {
    currentSelectTeam_ = std::move(teamId);
    SelectedTeamChangedEvent.Invoke(currentSelectTeam_);
}

void TeamEditorState::ResetStaticFields() {
    currentSelectTeam_.reset();
    Mode = EditTeamPageModeEnum::Default;
    ChallengeEventId.clear();
    ChallengeEventModesIndex = 0;
    EventTowerId.clear();
    ArenaType = GdsEnumArenaType::None;
    SelectedTeamChangedEvent.Clear();
}
