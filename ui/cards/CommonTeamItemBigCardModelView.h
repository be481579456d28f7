#pragma once
// The model of a big-card team slot: its hero, troop and pieces, the lock flag, and the power of the pieces
// the hero wears.

#include <cstdint>
#include <memory>

#include "player/records/RecordMaps.h"
#include "ui/framework/ModelViewBase.h"

class EquipmentData;
class HeroData;
class TroopData;

class CommonTeamItemBigCardModelView : public ModelViewBase {
public:
    bool HaveValue = false;        // the slot has a hero
    bool EquipmentUnlock = false;  // true shows the lock
    int32_t EquipmentPower = 0;
    std::shared_ptr<::HeroData> HeroData;
    std::shared_ptr<::TroopData> TroopData;
    Dict<std::shared_ptr<::EquipmentData>> EquipmentData;

    void SetData(std::shared_ptr<::HeroData> heroData, std::shared_ptr<::TroopData> troopData,
                 Dict<std::shared_ptr<::EquipmentData>> equipmentData, bool equipmentUnlock);
    void UpdateInternalData() override;

    // The pieces in id order of the map.
    std::vector<std::shared_ptr<::EquipmentData>> EquipmentList() const;
};
