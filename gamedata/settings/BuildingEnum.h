#pragma once
// The building kinds and work states. The record of a building in table "Building" has the kind's number in
// decimal as its id.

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

// The work state of a building. The player data stores the number in decimal in the building's "state".
enum class GdsEnumBuildingState : int32_t {
    Idle = 0,
    Upgrading = 1,
    Producing = 2,
    Full = 3,
    Crafting = 4,
    Researching = 5,
    WaitingAds = 6,
    Converting = 7,
};

template <>
struct EnumNames<GdsEnumBuildingState> {
    using S = GdsEnumBuildingState;
    static constexpr std::array<std::pair<S, std::string_view>, 8> Items{{
        {S::Idle, "Idle"},
        {S::Upgrading, "Upgrading"},
        {S::Producing, "Producing"},
        {S::Full, "Full"},
        {S::Crafting, "Crafting"},
        {S::Researching, "Researching"},
        {S::WaitingAds, "WaitingAds"},
        {S::Converting, "Converting"},
    }};
};

// The kind of action a cost is paid for: the building tasks, sent as their number in decimal ("task_type"), and
// the other actions whose shortage the resource purchase names.
enum class GdsEnumTaskType : int32_t {
    None = 0,
    UpgradeBuilding = 1,  // build, upgrade or convert
    TrainHero = 2,
    Craft = 3,
    UnlockTrainHero = 4,  // research a hero plan
    UnlockCraft = 5,      // research an item plan
    HeroLevelUp = 6,
    TroopLevelUp = 7,
    HeroAscensionLevelUp = 8,
    ArenaSearchRefresh = 9,
};

template <>
struct EnumNames<GdsEnumTaskType> {
    using T = GdsEnumTaskType;
    static constexpr std::array<std::pair<T, std::string_view>, 10> Items{{
        {T::None, "None"},
        {T::UpgradeBuilding, "UpgradeBuilding"},
        {T::TrainHero, "TrainHero"},
        {T::Craft, "Craft"},
        {T::UnlockTrainHero, "UnlockTrainHero"},
        {T::UnlockCraft, "UnlockCraft"},
        {T::HeroLevelUp, "HeroLevelUp"},
        {T::TroopLevelUp, "TroopLevelUp"},
        {T::HeroAscensionLevelUp, "HeroAscensionLevelUp"},
        {T::ArenaSearchRefresh, "ArenaSearchRefresh"},
    }};
};
