/*
 * Looks up the bound team in the editor's working copies and derives the shown texts and numbers
 * from it. TeamData points into that dictionary, so every update looks it up anew and deactivation
 * drops it.
 */
#include "features/hero_growth/team_editor/TeamGroupModelView.h"

#include <memory>

#include "base/NumberParse.h"
#include "base/Wrapping.h"
#include "features/hero_growth/team_editor/EditTeamPageModelView.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"

void TeamGroupModelView::Deactivate() {
    _teamId.clear();
    TeamData = nullptr;
    ModelViewBase::Deactivate();
}

void TeamGroupModelView::UpdateInternalData() {
    TeamData = nullptr;
    Dict<::TeamData>* teams = EditTeamPageModelView::Teams();
    if (!teams) return;
    const auto team = teams->find(_teamId);
    // On this path the name, order and numbers keep their earlier values, so readers must test
    // TeamData first.
    if (team == teams->end()) return;
    TeamData = &team->second;
    // The id "2" gives the order "3"; an id that is not a number gives "1".
    TeamOrder = std::to_string(base::WrapAdd(base::TryParseInt32(_teamId).value_or(0), 1));
    TeamName = EditTeamPageModelView::GetTeamNameByEditTeamPageModeEnum(EditTeamPageModelView::EditTeamPageMode(),
                                                                        TeamData->TeamName, TeamOrder);
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user) return;
    TeamPower = user->GetTeamPower(*teams, _teamId);
    TeamCost = user->GetTeamCost(*teams, _teamId);
    EquipmentPower = user->GetTeamEquipmentPower(*teams, _teamId);
}
