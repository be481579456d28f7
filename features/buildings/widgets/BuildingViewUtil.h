#pragma once
// Which property groups a building's design record gives it, and the word under a building's level badge.

#include <memory>
#include <string>

#include "features/buildings/widgets/BuildingPropertyVo.h"

class UserData;
enum class BuildingEnum : int32_t;
enum class BuffEffectEnum : int32_t;
enum class ExtraAttrEnum : int32_t;

class BuildingViewUtil {
public:
    // Adds to dic the groups of the building on tile pos: those of its extra attributes, then those of its
    // upgrade buffs, each in stored order and each group once. Nothing for a tile without a building.
    static void RefreshPropertyData(const std::shared_ptr<UserData>& userData, BuildingPropertyDictionary& dic,
                                    const std::string& pos, bool isLevelUp);
    static BuildingPropertyEnum GetBuildingPropertyEnum(ExtraAttrEnum extraAttrEnum);
    static BuildingPropertyEnum GetBuildingPropertyEnum(BuffEffectEnum buffEffectEnum);
    // "ui_act_train", "ui_act_craft" or "ui_act_troop" (localised) for the camp, the forge and the barrack;
    // empty for every other kind.
    static std::string GetBuildingViewDescByBuildingType(BuildingEnum buildingEnum);
};
