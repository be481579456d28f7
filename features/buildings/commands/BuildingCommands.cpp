#include "features/buildings/commands/BuildingCommands.h"

#include "features/buildings/commands/BuildingBeginWorkCommand.h"
#include "features/buildings/commands/BuildingWorkCompleteCommand.h"
#include "features/buildings/model/BuildingModelViews.h"
#include "net/CommandCatalogue.h"
#include "player/UserData.h"

void RegisterBuildingCommands() {
    // Built by the player state's producer of due work with the building id; never sent, stashed or pushed.
    CommandCatalogue::AddIssued<BuildingWorkCompleteCommand, std::string>(BuildingWorkCompleteCommand::Command, true);
    // The model views' static resets.
    RegisterBuildingModelViews();
}

void InstallBuildingHooks() {
    UserData::GetMaxAreasUnlockedIndexFunc = &BuildingBeginWorkCommand::GetMaxAreasUnlockedIndex;
}
