#pragma once
// Kinds and states of a pawn, and the moments of a battle at which pawn change rules may apply.

#include <cstdint>

enum class GdsEnumPawnType : int32_t { Normal = 0, Bomb = 1, Gem = 2 };

enum class GdsEnumPawnStatus : int32_t { Normal = 0, Blur = 1, Food = 2 };

enum class GdsEnumBattleStatus : int32_t { GateInit = 0, PawnFill = 1, RoundSettlement = 2 };
