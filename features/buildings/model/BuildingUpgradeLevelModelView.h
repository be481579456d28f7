#pragma once
// The model of the level badge over a building: whether an upgrade could start now.

#include "features/buildings/model/BuildingModelViewBase.h"

class BuildingUpgradeLevelModelView : public BuildingModelViewBase {
public:
    bool CanUpgrade = false;

    void UpdateInternalData() override;
};
