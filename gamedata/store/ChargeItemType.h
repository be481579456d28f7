#pragma once
// The kind of offer that a store product buys.

#include <cstdint>

enum class ChargeItemType : int32_t {
    UnKnow = -1,
    OneTimePackage = 0,
    StoreItem = 1,
    Pass = 2,
    Toad = 3,
    Fund = 4,
    ChoicePackage = 5,
    CyclePackage = 6,
    BattlePass = 7,
    AchievementPackage = 8,
};
