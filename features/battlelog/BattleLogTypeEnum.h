#pragma once
// The two lists of saved battle logs the inbox shows: every log, or the player's collection.

#include <cstdint>

enum class BattleLogTypeEnum : int32_t { All = 1, Collected = 2 };
