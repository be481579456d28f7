#pragma once
// The result codes of the building commands (0 is success), the same numbers the server answers with. The
// cost check's codes (100 plus a missing resource's number, 106, 107, 120, 100) pass through unchanged.

#include <cstdint>

namespace BuildingResultCodes {

inline constexpr int32_t Success = 0;
// No building stands under the given id.
inline constexpr int32_t BuildingNotExist = 600;
// The building is at its kind's maximum level.
inline constexpr int32_t MaxLevel = 601;
// Every build slot is busy.
inline constexpr int32_t NoFreeBuildSlot = 602;
// The building cannot be converted into the requested kind.
inline constexpr int32_t CannotConvert = 603;
// The player already has the maximum number of buildings of the requested kind.
inline constexpr int32_t MaxBuildingCount = 604;
// The building has no running work to skip.
inline constexpr int32_t NothingToSkip = 605;
// The storage of the collected resource is full.
inline constexpr int32_t StorageFull = 609;
// The building is not idle.
inline constexpr int32_t NotIdle = 611;
// The plan is already unlocked.
inline constexpr int32_t PlanAlreadyUnlocked = 612;
// The plan is not available: not unlocked yet (train, craft) or not offered at this level (unlock).
inline constexpr int32_t PlanNotAvailable = 613;
// Nothing to collect, or the building kind yields nothing to collect.
inline constexpr int32_t NothingToCollect = 614;
// The building kind does not do this task.
inline constexpr int32_t WrongBuildingKind = 615;
// Nothing to cancel.
inline constexpr int32_t NothingToCancel = 616;
// The building is upgrading or researching.
inline constexpr int32_t UpgradingOrResearching = 617;
// No hero plan given, or the camp does not offer it at its level.
inline constexpr int32_t HeroPlanNotOffered = 618;
// No item plan given, or the forge does not offer it at its level.
inline constexpr int32_t ItemPlanNotOffered = 619;
// The building's tile lies outside the unlocked areas.
inline constexpr int32_t TileLocked = 620;
// A building with a fixed position cannot be moved.
inline constexpr int32_t FixedPosition = 621;
// The watch tower's collection interval has not passed.
inline constexpr int32_t CollectIntervalNotPassed = 622;
// The building already works on another plan.
inline constexpr int32_t OtherPlanInWork = 623;

}  // namespace BuildingResultCodes
