#pragma once
// The level label over a building in the city. What the building view uses of it: the building id it shows
// and the description node that is hidden while the building is selected. The label's drawing comes with
// the upgrade screen's level badges.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class BuildingUpgradeLevelView : public engine::Component {
public:
    engine::NodeRef DescriptionNode;

    void SetData(const std::string& position) { _position = position; }
    const std::string& Position() const { return _position; }

private:
    std::string _position;
};
