/*
 * Builds the equipment snapshot from a held piece and carries it through JSON. The piece's enchant
 * map becomes two parallel lists joined by index: Of fills both in one loop, and from_json
 * verifies their lengths after reading.
 */
#include "net/records/EquipmentInfo.h"

#include "base/Exceptions.h"
#include "net/records/RecordJson.h"
#include "player/EquipmentData.h"

using Json = nlohmann::ordered_json;

EquipmentInfo EquipmentInfo::Of(const EquipmentData& piece) {
    EquipmentInfo info;
    info.Id = piece.Id;
    info.BaseId = piece.BaseId;
    info.Level = piece.Level;
    // An unset map leaves both lists empty. Slots 1 and 3 holding a and b give EnchantKeys [1, 3]
    // and Enchants [a, b].
    if (piece.Enchants)
        for (const auto& [slot, enchant] : *piece.Enchants) {
            info.EnchantKeys.push_back(slot);
            info.Enchants.push_back(enchant);
        }
    return info;
}

void to_json(Json& json, const EquipmentInfo& info) {
    json = Json{{"id", info.Id},
                {"base_id", info.BaseId},
                {"level", info.Level},
                {"enchants", info.Enchants},
                {"enchant_keys", info.EnchantKeys}};
}

void from_json(const Json& json, EquipmentInfo& info) {
    record_json::Read(json, "id", info.Id);
    record_json::Read(json, "base_id", info.BaseId);
    record_json::Read(json, "level", info.Level);
    record_json::Read(json, "enchants", info.Enchants);
    record_json::Read(json, "enchant_keys", info.EnchantKeys);
    // Runs last because both lists must be read first; if it throws, info already holds the new
    // values.
    info.CheckEnchantKeys();
}

// Compares lengths only: two empty lists pass, 2 enchants with 1 key throw.
void EquipmentInfo::CheckEnchantKeys() const {
    if (Enchants.size() != EnchantKeys.size())
        throw ArgumentException("equipment \"" + Id + "\" has " + std::to_string(Enchants.size()) + " enchants but " +
                                    std::to_string(EnchantKeys.size()) + " enchant keys",
                                "enchant_keys");
}
