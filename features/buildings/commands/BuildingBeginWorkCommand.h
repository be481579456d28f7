#pragma once
// "begin_task": starts a building's work (a construction, an upgrade, a training, a craft or a research).
// So far it holds the lookup of the unlocked areas that the player state's tile queries use.

#include <cstdint>
#include <vector>

#include "features/buildings/commands/AbstractBuildingCommand.h"

class BuildingBeginWorkCommand : public AbstractBuildingCommand {
public:
    static constexpr std::string_view Command = "begin_task";

    // The index into the settings' AreaToTiles of the largest area the stronghold's level unlocks: element 0
    // of the stronghold record's AreasUnlocked row at the level of the first Stronghold building, whose rows
    // are handed out. Without a stronghold building: -1 and no rows. A record without the attribute or a row
    // for the level is an error naming it.
    static int32_t GetMaxAreasUnlockedIndex(const ::UserData& userData,
                                            std::vector<std::vector<int32_t>>& unlockedData);
};
