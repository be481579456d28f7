/*
 * Keeps the tile id and the building kind of the build-new list in step with the player's data.
 */
#include "features/buildings/model/BuildingListPageModelView.h"

#include "net/UserDataUpdateManager.h"
#include "player/BuildingData.h"
#include "player/UserData.h"

void BuildingListPageModelView::SetId(std::string id) {
    // Stored before the kind is set, so a listener to the kind's change already reads the new id.
    _id = std::move(id);
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const std::shared_ptr<BuildingData>* found = user && user->Buildings ? user->Buildings->get(_id) : nullptr;
    if (found && *found) SetBuildingType((*found)->BuildingEnum());
}
