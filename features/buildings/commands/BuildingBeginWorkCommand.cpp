#include "features/buildings/commands/BuildingBeginWorkCommand.h"

#include <string>

#include "base/Exceptions.h"
#include "gamedata/settings/GdsBuilding.h"
#include "gamedata/store/GdsManager.h"
#include "player/UserData.h"

int32_t BuildingBeginWorkCommand::GetMaxAreasUnlockedIndex(const ::UserData& userData,
                                                           std::vector<std::vector<int32_t>>& unlockedData) {
    unlockedData.clear();
    const std::vector<std::shared_ptr<::BuildingData>> strongholds =
        userData.GetBuildingsByBuildingEnum(BuildingEnum::Stronghold);
    if (strongholds.empty() || !strongholds.front()) return -1;
    const int32_t level = strongholds.front()->Level;
    const ::GdsBuilding& design = *GdsManager::GetGdsBuilding(BuildingEnum::Stronghold);
    const ExtraAttrItem* areas = design.GetExtraAttr(ExtraAttrEnum::AreasUnlocked);
    if (!areas || !areas->IntDataListList())
        throw KeyNotFoundException("The stronghold record \"" + design.Id + "\" has no AreasUnlocked rows.");
    unlockedData = *areas->IntDataListList();
    if (level < 0 || static_cast<size_t>(level) >= unlockedData.size() ||
        unlockedData[static_cast<size_t>(level)].empty())
        throw ArgumentOutOfRangeException(
            "The stronghold's AreasUnlocked has no area for level " + std::to_string(level) + ".", "index");
    return unlockedData[static_cast<size_t>(level)].front();
}
