#pragma once
// The body part an equipment piece is worn on; equipment records and equipment trigger events share it.

#include <cstdint>

enum class EquipmentPartType : int32_t { Null = -1, Weapon = 1, Helmet = 2, Armor = 3, Shoes = 4 };
