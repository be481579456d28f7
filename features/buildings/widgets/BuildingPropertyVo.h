#pragma once
// The property groups and lines of a building's detail and upgrade screens: what a building holds and produces
// at its level, read from its design record.

#include <cstdint>
#include <memory>

#include "base/OrderedMap.h"
#include "gamedata/settings/SmallPropertyEnum.h"

class BuildingData;

// A property group.
enum class BuildingPropertyEnum : int32_t {
    None = 0,
    Capacity = 1,
    Production = 2,
    FoodCapacity = 3,
    FoodProduction = 4,
    IronCapacity = 5,
    IronProduction = 6,
};

struct BuildingPropertyVo {
    ::BuildingPropertyEnum BuildingPropertyEnum = ::BuildingPropertyEnum::None;
    std::shared_ptr<::BuildingData> BuildingData;
    // Show what the next level adds.
    bool IsLevelUp = false;
};

struct SmallPropertyVo {
    SmallPropertyEnum PropertyType = SmallPropertyEnum::None;
    // The value at the building's level.
    int32_t Number = 0;
    // The increase at the next level; 0 when not asked.
    int32_t AddNumber = 0;
};

// The groups of one building in the order they were found.
using BuildingPropertyDictionary = OrderedMap<BuildingPropertyEnum, BuildingPropertyVo>;
