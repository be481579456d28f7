/*
 * Adds to what the base update resolved, the building with its row and level, the values an
 * upgrade from that level brings and costs. DataValid ends true when each lookup on the way
 * succeeded.
 */
#include "features/buildings/model/BuildingUpgradeModelView.h"

#include <algorithm>

#include "features/buildings/model/BuildingUtil.h"
#include "gamedata/settings/GdsBuilding.h"
#include "gamedata/store/GdsManager.h"
#include "player/BuildingData.h"

void BuildingUpgradeModelView::UpdateInternalData() {
    // Cleared first, so that each early return below leaves the flag false.
    DataValid = false;
    BuildingModelViewBase::UpdateInternalData();
    if (!BuildingData || !UserData()) return;
    const BuildingEnum kind = BuildingData->BuildingEnum();
    UpgradeDetailIsString = kind == BuildingEnum::Stronghold || kind == BuildingEnum::Forge ||
                            kind == BuildingEnum::TrainingCamp || kind == BuildingEnum::Barrack;
    // With a maximum of 2, level 1 gives 2 and level 2 stays at 2.
    NextLevel = std::min(Level + 1, GdsBuilding->MaxLevel);
    UpgradeDetail = BuildingUtil::GetLevelDetailByBuilding(kind);
    const std::shared_ptr<Cost> cost = GdsManager::GetGdsBuildingUpgradeCost(kind, Level);
    if (!cost) return;
    UpgradeNeedSeconds = cost->Duration;
    if (!cost->CostResourceList || cost->CostResourceList->empty()) return;
    const ResourceNumberGroup& first = cost->CostResourceList->front();
    CostResourceType = first.ResourceType;
    CostResourceNum = first.ResourceNumber;
    StrongholdLevel = cost->MinStrongholdLevel;
    DataValid = true;
}
