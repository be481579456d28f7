#pragma once
// The flight of a killed monster's loot to the HUD: food or iron to FoodIronTransform, a chest to
// ChestTransform, each icon with the sprite and size of its target's image. One lives in the battle scene.

#include "foundation/SceneSingleton.h"
#include "platform/engine/Object.h"

class BattleUnitModelViewObject;

class FoodIronChestFlyAnimation : public SceneSingleton<FoodIronChestFlyAnimation> {
public:
    // HUD icons the drops fly to; each carries an image.
    engine::NodeRef ChestTransform;
    engine::NodeRef FoodIronTransform;

    // Flies the unit's resource and chest drops from its monster view; each flight is told whether the other
    // drop flies too, and the chest's takes the extra offset. Nothing without the scene's animation, the
    // unit's monster view or the UI root under the world objects.
    static void Fly(const BattleUnitModelViewObject& battleUnit);
};
