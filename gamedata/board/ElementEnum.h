#pragma once
// The element of pawns, heroes and troops.

#include <cstdint>

enum class ElementEnum : int32_t { None = 0, Yellow = 1, Purple = 2, Red = 3, Blue = 4, Green = 5 };
