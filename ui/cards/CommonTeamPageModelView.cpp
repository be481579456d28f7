/*
 * Keeps the team table, the selection and the team type of a team page, and derives the editor
 * mode from the type. The selected id is static, so setting or clearing it through one page
 * changes it for all.
 */
#include "ui/cards/CommonTeamPageModelView.h"

#include <utility>

#include "net/UserDataUpdateManager.h"

const std::shared_ptr<::UserData>& CommonTeamPageModelView::UserData() {
    return UserDataUpdateManager::UserDataInstance;
}

void CommonTeamPageModelView::SetData(GdsEnumTeamType teamType, std::optional<std::string> teamId,
                                      GdsEnumArenaType arenaType, std::optional<Dict<TeamData>> teams) {
    SelectTeamId = std::move(teamId);
    TeamType = teamType;
    ArenaType = arenaType;
    Teams = std::move(teams);
    // Raised last, once selection, types and table all belong to the same request.
    InvokeDataChangeEvent();
}

void CommonTeamPageModelView::ClearData() {
    ModelViewBase::ClearData();
    // The base clears first; then the selection and the table go together, so no selected id is
    // left pointing into a removed table.
    SelectTeamId.reset();
    Teams.reset();
}

std::optional<EditTeamPageModeEnum> CommonTeamPageModelView::ModeOf(GdsEnumTeamType teamType) {
    using T = GdsEnumTeamType;
    using M = EditTeamPageModeEnum;
    // Most types map to the mode of the same name, but ArenaTeam becomes ArenaDefenceTeam and
    // TowerTeam becomes TrainingTowerTeam. A type not listed gives no mode.
    switch (teamType) {
        case T::Default:
            return M::Default;
        case T::WorldTeam:
            return M::WorldTeam;
        case T::TitanTeam:
            return M::TitanTeam;
        case T::QuestTeam:
            return M::QuestTeam;
        case T::ArenaTeam:
            return M::ArenaDefenceTeam;
        case T::TowerTeam:
            return M::TrainingTowerTeam;
    }
    return std::nullopt;
}

void CommonTeamPageModelView::UpdateInternalData() {
    // Any other value leaves the mode as it was.
    if (const std::optional<EditTeamPageModeEnum> mode = ModeOf(TeamType)) TeamPageModeEnum = *mode;
}

void CommonTeamPageModelView::ResetStaticFields() {
    ArenaType = GdsEnumArenaType::None;
    TeamPageModeEnum = EditTeamPageModeEnum::Default;
    SelectTeamId.reset();
}
