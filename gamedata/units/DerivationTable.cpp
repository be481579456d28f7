/*
 * Parses the derivation JSON into two lookups and returns them by value. The ordered JSON type
 * keeps members in document order, so both maps are filled in that order. A missing member or a
 * value of the wrong type throws, and no partly filled table is returned.
 */
#include "gamedata/units/DerivationTable.h"

#include <nlohmann/json.hpp>

DerivationTable DerivationTable::Parse(std::string_view text) {
    auto document = nlohmann::ordered_json::parse(text);
    DerivationTable table;
    for (const auto& [type, recordId] : document.at("equipment_buff_type").items())
        table.EquipmentBuffType.insert_or_assign(type, recordId.get<std::string>());
    for (const auto& [sku, entry] : document.at("charge_info").items()) {
        auto kind = static_cast<ChargeItemType>(entry.at("Item1").get<int32_t>());
        std::vector<std::string> ids;
        for (const auto& recordId : entry.at("Item2")) ids.push_back(recordId.get<std::string>());
        table.ChargeInfo.insert_or_assign(sku, std::make_pair(kind, std::move(ids)));
    }
    return table;
}
