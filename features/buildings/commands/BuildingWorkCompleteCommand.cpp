/*
 * Ends a building's work on the player state at the command's time, borrowing the collect
 * command's production arithmetic for watch towers, and reports the building id with the kind of
 * work that ended.
 */
#include "features/buildings/commands/BuildingWorkCompleteCommand.h"

#include "features/buildings/commands/BuildingCollectCommand.h"
#include "player/UserData.h"

BuildingWorkCompleteCommand::BuildingWorkCompleteCommand(int64_t time, std::shared_ptr<::Data> data,
                                                         std::string buildingId)
    : AbstractBuildingCommand(time, std::move(data), std::move(buildingId)) {}

void BuildingWorkCompleteCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    std::shared_ptr<::UserData> user = UserData();
    if (!user || !BuildingData) return;
    ::BuildingData& building = *BuildingData;
    // Read before the completion below, which may change the state this flag has to report.
    const bool wasUpgrading = building.BuildingState() == GdsEnumBuildingState::Upgrading;
    // The tower's production so far counts at the old level's rates; the new level's count from now.
    if (building.BuildingEnum() == BuildingEnum::WatchTower) {
        const auto [food, iron, collected] = BuildingCollectCommand::UpdateWatchTowerCollectTime(Time, building);
        building.AccumulateFood = food;
        building.AccumulateIron = iron;
        // The time must be stored along with both amounts, or the next banking would count the
        // same period again.
        building.ResourceCollectTime = collected;
    }
    user->BuildingWorkComplete(Time, BuildingId);
    building.BuildingWorkAlreadySkipped = true;
    user->TaskProgressChange();
    changeInfo = std::make_shared<BuildingWorkCompleteInfo>(BuildingId, wasUpgrading);
}
