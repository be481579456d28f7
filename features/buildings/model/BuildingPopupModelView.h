#pragma once
// The model of a building's pop-up menu: its name, the function buttons its level and state offer, the price
// of a skip and whether a collection is offered.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "features/buildings/model/BuildingModelViewBase.h"

enum class GdsEnumBuildingFunction : int32_t;

class BuildingPopupModelView : public BuildingModelViewBase {
public:
    std::string Name;
    int32_t SkipWaitGemNumber = 0;
    bool CanCollect = false;
    std::vector<GdsEnumBuildingFunction> BuildingPopupButtonEnumList;

    bool AfterBuild() const { return _afterBuild; }
    // Only raising the flag is taken (with a change notice); false is ignored, ResetAfterBuild clears it.
    void SetAfterBuild(bool afterBuild);
    void ResetAfterBuild() { _afterBuild = false; }

    void UpdateInternalDataIfUserDataReady() override;
    // Forgets the building.
    void Deactivate() override;

private:
    bool _afterBuild = false;
    // Function numbers of the design data that name no function, logged once each.
    std::set<int32_t> _reportedFunctions;
};
