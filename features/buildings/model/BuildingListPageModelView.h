#pragma once
// The model of the build-new list: the tile and the kind of the building standing on it now.

#include <string>

#include "gamedata/settings/BuildingEnum.h"
#include "ui/framework/ModelViewBase.h"

class BuildingListPageModelView : public ModelViewBase {
public:
    const std::string& Id() const { return _id; }
    // Stores the tile id and takes the kind of the player's building under it (with a change notice when the
    // kind differs); the kind stays when there is none.
    void SetId(std::string id);
    ::BuildingEnum BuildingType() const { return _buildingType; }
    void SetBuildingType(::BuildingEnum kind) { SetValue(_buildingType, kind); }

private:
    std::string _id;
    ::BuildingEnum _buildingType = ::BuildingEnum::None;
};
