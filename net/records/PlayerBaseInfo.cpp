/*
 * Writes and reads PlayerBaseInfo through a single key list, whose call order is also the key
 * order of the output. Reading from JSON that is not an object changes nothing.
 */
#include "net/records/PlayerBaseInfo.h"

#include "net/records/RecordJson.h"

namespace {

constexpr auto kPlayerBaseInfoFields = [](auto& r, auto&& field) {
    field("Id", r.Id);
    field("Name", r.Name);
    field("AllianceName", r.AllianceName);
    field("Avatar", r.Avatar);
    field("Level", r.Level);
    field("EquipmentSlotLock", r.EquipmentSlotLock);
};

}  // namespace

void to_json(nlohmann::ordered_json& json, const PlayerBaseInfo& info) {
    record_json::WriteFields(json, info, kPlayerBaseInfoFields);
}

void from_json(const nlohmann::ordered_json& json, PlayerBaseInfo& info) {
    record_json::ReadFields(json, info, kPlayerBaseInfoFields);
}
