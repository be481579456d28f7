/*
 * Ties a command to one building of the player and to that building's design record, both fetched
 * once at construction. The result check answers for a missing building first, so a derived
 * command's own check can use the building without testing it.
 */
#include "features/buildings/commands/AbstractBuildingCommand.h"

#include "base/Exceptions.h"
#include "gamedata/settings/GdsBuilding.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "player/UserData.h"

namespace {

std::shared_ptr<BuildingData> Find(const std::shared_ptr<UserData>& user, const std::string& id) {
    const auto* found = user && user->Buildings ? user->Buildings->get(id) : nullptr;
    return found ? *found : nullptr;
}

}  // namespace

// The header declares the id, the building and the record in this order, and initialisation
// follows it, so each lookup can use the member before it.
AbstractBuildingCommand::AbstractBuildingCommand(int64_t time, std::shared_ptr<::Data> data, std::string buildingId)
    : AbstractUserCommand(time, std::move(data)),
      BuildingId(std::move(buildingId)),
      BuildingData(Find(UserData(), BuildingId)),
      GdsBuilding(BuildingData ? OptionalRecord(GdsManager::IdBuildingDictionary, BuildingData->BaseId) : nullptr) {}

int32_t AbstractBuildingCommand::GetResultCode() {
    if (!BuildingData) return BuildingResultCodes::BuildingNotExist;
    return GetResultCodeWithBuildingExisted(true);
}

int32_t AbstractBuildingCommand::GetResultCodeWithBuildingExisted(bool) {
    throw NotImplementedException("The method or operation is not implemented.");
}
