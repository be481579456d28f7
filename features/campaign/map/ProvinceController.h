#pragma once
// The parent of the map scene's province views: at its first enabling with player data it shows only the
// provinces that the player's kingdom opens.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class ProvinceView;

class ProvinceController : public engine::Component {
public:
    std::vector<engine::Ref<ProvinceView>> ProvinceViews;
    bool Refreshed = false;

protected:
    void OnCreate() override;
    void OnEnable() override;
};
