/*
 * Adds to the common building update whether an upgrade could start at the model's time.
 */
#include "features/buildings/model/BuildingUpgradeLevelModelView.h"

#include "features/buildings/commands/BuildingBeginWorkCommand.h"
#include "player/UserData.h"

void BuildingUpgradeLevelModelView::UpdateInternalData() {
    // Runs first, so the base data is refreshed before the upgrade check.
    BuildingModelViewBase::UpdateInternalData();
    const std::shared_ptr<::UserData> user = UserData();
    // Without a player there is nothing to upgrade.
    CanUpgrade = user && BuildingBeginWorkCommand::GetCanUpgrade(_time, user, _id);
}
