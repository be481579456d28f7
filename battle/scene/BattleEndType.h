#pragma once
// How a battle ended, passed to the result processing and to the win/lose pop-up.

#include <cstdint>

enum class BattleEndType : int32_t {
    Win = 1,
    Lose = 2,
    TimeOut = 3,
};
