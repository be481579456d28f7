#include "features/buildings/BuildingCommands.h"

#include "features/buildings/BuildingBeginWorkCommand.h"
#include "features/buildings/BuildingWorkCompleteCommand.h"
#include "net/CommandCatalogue.h"
#include "player/UserData.h"

void RegisterBuildingCommands() {
    // Built by the player state's producer of due work with the building id; never sent, stashed or pushed.
    CommandCatalogue::Add(
        {std::string(BuildingWorkCompleteCommand::Command), CommandFamily::Player, false, true, false, nullptr});
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>, std::string>(
        std::string(BuildingWorkCompleteCommand::Command),
        [](int64_t time, std::shared_ptr<Data> data, std::string buildingId) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<BuildingWorkCompleteCommand>(time, std::move(data), std::move(buildingId));
        });
}

void InstallBuildingHooks() {
    UserData::GetMaxAreasUnlockedIndexFunc = &BuildingBeginWorkCommand::GetMaxAreasUnlockedIndex;
}
