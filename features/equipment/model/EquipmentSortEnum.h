#pragma once
// The orders of the equipment lists; stored on the device as the equipment list's choice, so the numbers
// never change.

#include <cstdint>

enum class EquipmentSortEnum : int32_t { None = 0, Power = 1, Star = 2, Suit = 3, Level = 4, Part = 5 };
