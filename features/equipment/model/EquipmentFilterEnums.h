#pragma once
// The filters of the equipment lists. Part and star filters are flags: part p (1 to 4) is bit p - 1 and star
// s (1 to 5) is bit s - 1. The numbers are stored with the player's choice and never change.

#include <cstdint>

enum class EquipmentPartFilterEnum : int32_t { None = 0, Weapon = 1, Helmet = 2, Armor = 4, Shoes = 8, All = 15 };

enum class EquipmentStarFilterEnum : int32_t { None = 0, One = 1, Two = 2, Three = 4, Four = 8, Five = 16, All = 31 };

enum class EquipmentTypeFilterEnum : int32_t { None = 0, Suit = 1, Single = 2, All = 3 };

constexpr EquipmentPartFilterEnum operator|(EquipmentPartFilterEnum a, EquipmentPartFilterEnum b) {
    return static_cast<EquipmentPartFilterEnum>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr EquipmentStarFilterEnum operator|(EquipmentStarFilterEnum a, EquipmentStarFilterEnum b) {
    return static_cast<EquipmentStarFilterEnum>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
