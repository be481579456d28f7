/*
 * Derives the troop panel's texts and numbers from the team whose id is set. UpdateInternalData
 * fills them all, while RefreshTeamPowerAndTeamCost can run alone after a troop change.
 */
#include "features/hero_growth/team_editor/EditTeamTroopPanelModelView.h"

#include <memory>

#include "base/NumberParse.h"
#include "base/Wrapping.h"
#include "features/hero_growth/team_editor/EditTeamPageModelView.h"
#include "player/UserData.h"

using E = EditTeamPageModelView;

void EditTeamTroopPanelModelView::UpdateInternalData() {
    if (_teamId.empty()) return;
    const Dict<TeamData>* teams = E::Teams();
    const TeamData* team = teams ? teams->get(_teamId) : nullptr;
    if (!team) return;
    // Id "0" gives "1"; an id that is no number counts as 0. The name lookup takes this order, so
    // it is set first.
    TeamOrder = std::to_string(base::WrapAdd(base::TryParseInt32(_teamId).value_or(0), 1));
    TeamName = E::GetTeamNameByEditTeamPageModeEnum(E::EditTeamPageMode(), team->TeamName, TeamOrder);
    RefreshTeamPowerAndTeamCost();
}

void EditTeamTroopPanelModelView::RefreshTeamPowerAndTeamCost() {
    const Dict<TeamData>* teams = E::Teams();
    const std::shared_ptr<UserData> user = E::UserData();
    // The former numbers stay when data is missing.
    if (!teams || !user || !teams->get(_teamId)) return;
    TeamPower = user->GetTeamPower(*teams, _teamId);
    TeamCost = user->GetTeamCost(*teams, _teamId);
}

void EditTeamTroopPanelModelView::Deactivate() {
    SetTeamId("");
    ModelViewBase::Deactivate();
}
