/*
 * Finds the hero and troop at one position of a team, in the source that the item type picks, and
 * copies out their ids. Team looks the record up on each call, so the model keeps no pointer into
 * either dictionary. Between Activate and Deactivate an equipment change announces the data again.
 */
#include "features/hero_growth/team_editor/TeamItemModelView.h"

#include "features/hero_growth/team_editor/EditTeamPageModelView.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"
#include "ui/respond/AnyDataChangeListener.h"

const TeamData* TeamItemModelView::Team() const {
    const Dict<TeamData>* teams = nullptr;
    if (TeamItemType == ::TeamItemType::Mini) {
        const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
        if (user && user->Teams) teams = &*user->Teams;
    } else {
        teams = EditTeamPageModelView::Teams();
    }
    if (!teams) return nullptr;
    const auto team = teams->find(TeamId);
    return team == teams->end() ? nullptr : &team->second;
}

void TeamItemModelView::Activate() {
    dataChangeSubscription_ = AnyDataChangeListener::AnyDataChangeEvent.Subscribe(
        [this](UserDataChangeTypeEnum kind, const CommandChangeInfo&) {
            if (kind == UserDataChangeTypeEnum::EquipmentChange) InvokeDataChangeEvent();
        });
    ModelViewBase::Activate();
}

void TeamItemModelView::Deactivate() {
    dataChangeSubscription_.Reset();
    TeamId.clear();
    ModelViewBase::Deactivate();
}

void TeamItemModelView::UpdateInternalData() {
    // Cleared first, so a missing team or unfilled position leaves the ids empty; the view shows
    // its empty part when HeroId is empty.
    HeroId.clear();
    TroopId.clear();
    const TeamData* team = Team();
    if (!team) return;
    if (const auto hero = team->Heroes.find(_positionInTeam); hero != team->Heroes.end()) HeroId = hero->second;
    if (const auto troop = team->Troops.find(_positionInTeam); troop != team->Troops.end()) TroopId = troop->second;
}
