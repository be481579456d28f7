/*
 * Passes the fixed pop-up settings to the base class and keeps the race id.
 */
#include "features/armsrace/ArmRacePopInfo.h"

ArmRacePopInfo::ArmRacePopInfo(std::string armsRaceId)
    : ScreenPopInfo(GdsEnumForcedPopupType::GveStart, SceneEnum::City, 0, ViewName),
      _armsRaceId(std::move(armsRaceId)) {}
