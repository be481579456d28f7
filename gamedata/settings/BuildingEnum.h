#pragma once
// The building kinds. The record of a building in table "Building" has the kind's number in decimal as its id.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "base/EnumNames.h"

enum class BuildingEnum : int32_t {
    None = -1,
    Stronghold = 0,
    WatchTower = 1,
    AdsTower = 2,
    Farm = 3,
    FoodStorage = 4,
    Mine = 5,
    IronStorage = 6,
    House = 7,
    TrainingCamp = 8,
    Forge = 9,
    Barrack = 10,
    Plain = 11,
    Ruin = 12,
};

template <>
struct EnumNames<BuildingEnum> {
    static constexpr std::array<std::pair<BuildingEnum, std::string_view>, 14> Items{{
        {BuildingEnum::None, "None"},
        {BuildingEnum::Stronghold, "Stronghold"},
        {BuildingEnum::WatchTower, "WatchTower"},
        {BuildingEnum::AdsTower, "AdsTower"},
        {BuildingEnum::Farm, "Farm"},
        {BuildingEnum::FoodStorage, "FoodStorage"},
        {BuildingEnum::Mine, "Mine"},
        {BuildingEnum::IronStorage, "IronStorage"},
        {BuildingEnum::House, "House"},
        {BuildingEnum::TrainingCamp, "TrainingCamp"},
        {BuildingEnum::Forge, "Forge"},
        {BuildingEnum::Barrack, "Barrack"},
        {BuildingEnum::Plain, "Plain"},
        {BuildingEnum::Ruin, "Ruin"},
    }};
};
