#pragma once
// The enchanting material selection pop-up. Every change of its picks raises OnEquipSelectedListEvent with the
// picked ids, and every enabled equipment card frames itself exactly when its id is among them.

#include <cstdint>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/equipment/model/EquipmentFilterEnums.h"
#include "ui/params/ParamRecord.h"

// The pop-up's parameter: the piece that receives the line, the star of the pieces it consumes and how many.
struct EquipmentEnchantingParam : ParamRecord {
    std::string SelectedEquipmentId;
    EquipmentStarFilterEnum StarFilterEnum = EquipmentStarFilterEnum::None;
    int32_t NeedNum = 0;
};

class EquipmentEnchantingSelectPopupView {
public:
    static constexpr const char* Name = "EquipmentEnchantingSelectPopupView";

    static inline Event<const std::vector<std::string>&> OnEquipSelectedListEvent;

    static void ResetStaticFields() { OnEquipSelectedListEvent.Clear(); }
};
