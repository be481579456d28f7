/*
 * Converts HpInfo to and from JSON through one shared key list, so both directions use the same
 * keys; an absent or null key leaves its field unchanged.
 */
#include "net/records/HpInfo.h"

#include "net/records/RecordJson.h"

namespace {

constexpr auto kHpInfoFields = [](auto& r, auto&& field) {
    field("Index", r.Index);
    field("MaxHp", r.MaxHp);
    field("CurrentHp", r.CurrentHp);
};

}  // namespace

void to_json(nlohmann::ordered_json& json, const HpInfo& info) { record_json::WriteFields(json, info, kHpInfoFields); }

void from_json(const nlohmann::ordered_json& json, HpInfo& info) { record_json::ReadFields(json, info, kHpInfoFields); }
