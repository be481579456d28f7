#pragma once
// The "enchants" object of the evolve, enchanting and refining replies: member names are slot numbers (32-bit
// integers as text), values objects with "base_id" and "percentage".

#include <cstdint>

#include <nlohmann/json.hpp>

#include "base/OrderedMap.h"
#include "net/records/EquipmentInfo.h"

namespace EnchantsReader {

// The lines in document order. A missing or null "enchants" gives none; a member whose name is not an
// integer is skipped with one log line; a value of the wrong shape is a FormatException naming its slot.
OrderedMap<int32_t, EquipmentBuffData> Read(const nlohmann::ordered_json* reply);

}  // namespace EnchantsReader
