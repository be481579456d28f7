#pragma once
// The reply record of an equipment evolution: the piece, its evolution count after the step, and the enchant
// lines the step added by slot number.

#include <cstdint>
#include <map>
#include <string>

#include "net/records/EquipmentInfo.h"

struct EquipmentEvolveRespond {
    std::string EquipmentId;
    int32_t EvolveNumber = 0;
    std::map<int32_t, EquipmentBuffData> Enchants;
};
