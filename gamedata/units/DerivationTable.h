#pragma once
// The derivation document: lookups derived from the design tables when they were built, read at start-up.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/OrderedMap.h"
#include "gamedata/store/ChargeItemType.h"

class DerivationTable {
public:
    DerivationTable() = default;
    // {"charge_info": {sku: {"Item1": kind, "Item2": [record id, ...]}}, "equipment_buff_type": {attr: id}};
    // both members are required.
    static DerivationTable Parse(std::string_view text);

    // Store product id -> its purchase kind and the ids of the records that sell it.
    OrderedMap<std::string, std::pair<ChargeItemType, std::vector<std::string>>> ChargeInfo;
    // Attribute text -> enchant record id.
    OrderedMap<std::string, std::string> EquipmentBuffType;
};
