#pragma once
// The result codes of the equipment commands (0 is success), the same numbers the server answers with. The
// cost check's codes (100 plus a missing resource's number, 106, 107, 120, 100) pass through unchanged. 1902
// is not used.

#include <cstdint>

namespace EquipmentResultCodes {

inline constexpr int32_t Success = 0;
// An empty decompose list; also the cost check's generic failure.
inline constexpr int32_t CostCheckFailed = 100;
// The player lacks the gems of a sure-success enhance: 100 plus the gem resource's number.
inline constexpr int32_t GemShort = 103;
// The target hero is not the player's.
inline constexpr int32_t HeroNotAvailable = 200;
// A named piece is not in the player's equipment.
inline constexpr int32_t EquipmentNonExistent = 1900;
// A piece to decompose is locked.
inline constexpr int32_t EquipmentIsLock = 1901;
// The piece is at its maximum level or must evolve first.
inline constexpr int32_t EquipmentCanNotEnhance = 1903;
// The piece has no evolution due.
inline constexpr int32_t EquipmentCanNotEvolve = 1904;
// The piece has no enchant line.
inline constexpr int32_t EquipmentCanNotRefining = 1905;
// No enchant line was chosen for refining.
inline constexpr int32_t EquipmentNoRefiningCount = 1906;
// A piece to wear is already worn by that hero.
inline constexpr int32_t EquipmentWearRepeat = 1907;
// The exchange-up event's requirement is not met.
inline constexpr int32_t EquipmentExchangeLocked = 12001;

}  // namespace EquipmentResultCodes
