#pragma once
// One slot of a team shown with big cards (another player's defence team): its hero and troop, the pieces by
// id, and whether the equipment slots are locked (true shows the lock).

#include <memory>
#include <string>

#include "player/records/RecordMaps.h"

class EquipmentData;
class HeroData;
class TroopData;

struct CommonTeamData {
    std::shared_ptr<::HeroData> HeroData;
    std::shared_ptr<::TroopData> TroopData;
    Dict<std::shared_ptr<::EquipmentData>> EquipmentData;
    bool EquipmentUnlock = false;
};
