#include "ui/cards/TeamEditorState.h"

#include <utility>

void TeamEditorState::SetCurrentSelectTeam(std::optional<std::string> teamId) {
    currentSelectTeam_ = std::move(teamId);
    SelectedTeamChangedEvent.Invoke(currentSelectTeam_);
}

void TeamEditorState::ResetStaticFields() {
    currentSelectTeam_.reset();
    SelectedTeamChangedEvent.Clear();
}
