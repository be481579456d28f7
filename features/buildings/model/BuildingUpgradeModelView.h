#pragma once
// The model of the upgrade screen: the next level, what it brings, how long it takes, the stronghold level it
// needs and its first resource cost.

#include <cstdint>
#include <string>

#include "features/buildings/model/BuildingModelViewBase.h"
#include "gamedata/rules/PlayerResourceEnum.h"

class BuildingUpgradeModelView : public BuildingModelViewBase {
public:
    int32_t NextLevel = 0;
    std::string UpgradeDetail;
    int32_t UpgradeNeedSeconds = 0;
    int32_t StrongholdLevel = 0;
    PlayerResourceEnum CostResourceType = PlayerResourceEnum::None;
    int32_t CostResourceNum = 0;
    bool UpgradeDetailIsString = false;
    // False until an update found the building and a level cost with a resource.
    bool DataValid = false;

    void UpdateInternalData() override;
};
