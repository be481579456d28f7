#include "ui/cards/TroopCardModelView.h"

#include <algorithm>

#include "base/NumberParse.h"
#include "net/UserDataUpdateManager.h"
#include "player/HeroHelper.h"
#include "player/UserData.h"

std::shared_ptr<UserData> TroopCardModelView::UserData() { return UserDataUpdateManager::UserDataInstance; }

void TroopCardModelView::UpdateInternalData() {
    Teams.clear();
    if (!TroopMVO) TroopMVO = std::make_unique<TroopMVOBase>();
    TroopMVO->UpdateFrom(_id);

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
    std::sort(Teams.begin(), Teams.end());

    IsLimitedByConstraint = false;
}

void TroopCardModelView::Deactivate() {
    _id.clear();
    ModelViewBase::Deactivate();
    IsSelect = false;
}
