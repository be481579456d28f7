#pragma once
// The kinds of a building's property line (capacities and productions), as the building screens list them.

#include <cstdint>

enum class SmallPropertyEnum : int32_t {
    None = 0,
    BuildingFoodCapacity = 1,
    BuildingIronCapacity = 2,
    PlayerFoodCapacity = 3,
    PlayerIronCapacity = 4,
    RecruitCapacity = 5,
    FoodProduction = 6,
    IronProduction = 7,
    Production = 8,
    BuildingCapacity = 9,
};
