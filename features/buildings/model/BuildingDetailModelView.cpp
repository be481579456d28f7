/*
 * Fills the detail screen's fields from the player's building under the id and from the game data
 * record of its kind. An update that finds no building returns before the first assignment, so the
 * fields then still describe the last building found.
 */
#include "features/buildings/model/BuildingDetailModelView.h"

#include "features/buildings/model/BuildingUtil.h"
#include "foundation/I18N.h"
#include "gamedata/settings/GdsBuilding.h"
#include "gamedata/store/GdsManager.h"
#include "net/UserDataUpdateManager.h"
#include "player/BuildingData.h"
#include "player/UserData.h"

bool BuildingDetailModelView::LevelDetailIsString() const {
    if (!BuildingData) return false;
    const BuildingEnum kind = BuildingData->BuildingEnum();
    return kind == BuildingEnum::Stronghold || kind == BuildingEnum::Forge || kind == BuildingEnum::Barrack ||
           kind == BuildingEnum::TrainingCamp;
}

void BuildingDetailModelView::UpdateInternalData() {
    ModelViewBase::UpdateInternalData();
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // The lookup can miss at three points: no player, no building map, or no entry; the entry's
    // own pointer is tested on the next line.
    const std::shared_ptr<::BuildingData>* found = user && user->Buildings ? user->Buildings->get(_id) : nullptr;
    if (!found || !*found) return;
    BuildingData = *found;
    const BuildingEnum kind = BuildingData->BuildingEnum();
    GdsBuilding = GdsManager::GetGdsBuilding(kind);
    Name = I18N::GetString(GdsBuilding->DisplayName);
    BuildDetail = I18N::GetString(GdsBuilding->Desc);
    Level = BuildingData->Level;
    CanMove = GdsBuilding->FixedPos == 0;
    LevelDetail = BuildingUtil::GetLevelDetailByBuilding(kind);
}

void BuildingDetailModelView::Deactivate() {
    ModelViewBase::Deactivate();
    // An empty id makes DataReady false; the displayed fields are not cleared here.
    SetId({});
}
