#pragma once
// The kinds of player-state change that model views listen to.

#include <cstdint>

enum class UserDataChangeTypeEnum : int32_t {
    Reload = 0,
    ResourceChange = 1,
    HeroChange = 2,
    ItemChange = 3,
    BuildingChange = 4,
    TaskChange = 5,
    StageChange = 6,
    UserInfoChange = 7,
    WantedChange = 8,
    ChatInfoChange = 9,
    RedPointChange = 10,
    TroopChange = 11,
    ChatDataGet = 12,
    AdsTowerChange = 13,
    FundStateChange = 14,
    SeasonEventChange = 15,
    PassChange = 16,
    EquipmentChange = 17,
};
