#include "net/records/EquipmentInfo.h"

#include "base/Exceptions.h"
#include "net/records/RecordJson.h"

using Json = nlohmann::ordered_json;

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
    if (info.Enchants.size() != info.EnchantKeys.size())
        throw ArgumentException("equipment \"" + info.Id + "\" has " + std::to_string(info.Enchants.size()) +
                                    " enchants but " + std::to_string(info.EnchantKeys.size()) + " enchant keys",
                                "enchant_keys");
}
