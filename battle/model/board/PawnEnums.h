#pragma once
// The values a pawn and the board are described by.

#include <cstdint>

// Pawn colours; heroes and troops share them.
enum class ElementEnum : int32_t { None = 0, Yellow = 1, Purple = 2, Red = 3, Blue = 4, Green = 5 };

enum class GdsEnumPawnType : int32_t { Normal = 0, Bomb = 1, Gem = 2 };

enum class GdsEnumPawnStatus : int32_t { Normal = 0, Blur = 1, Food = 2 };

// The moment at which pawn change rules are consulted.
enum class GdsEnumBattleStatus : int32_t { GateInit = 0, PawnFill = 1, RoundSettlement = 2 };
