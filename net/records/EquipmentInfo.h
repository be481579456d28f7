#pragma once
// The equipment snapshot that server replies, team displays and the power formulas carry, and its enchant
// line. JSON: {"id", "base_id", "level", "enchants": [{"base_id", "percentage"}], "enchant_keys"}.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "net/records/RecordJson.h"

// One enchant line of an equipment piece: the enchant kind (a GdsEquipmentBuff id) and its roll in per cent.
// The player's equipment record names this type as its nested EquipmentBuffData.
struct EquipmentBuffData {
    EquipmentBuffData() = default;
    EquipmentBuffData(std::string typeId, int32_t percentage) : TypeId(std::move(typeId)), Percentage(percentage) {}

    std::string TypeId;      // "base_id"
    int32_t Percentage = 0;  // "percentage"

    bool operator==(const EquipmentBuffData&) const = default;

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("base_id", r.TypeId);
        field("percentage", r.Percentage);
    }
};

class EquipmentData;

class EquipmentInfo {
public:
    // The snapshot of a held piece: its id, design id and level, with its enchant map's values as Enchants and
    // its slots as EnchantKeys, in the map's order.
    static EquipmentInfo Of(const EquipmentData& piece);

    std::string Id;                           // "id": the owner's equipment id; empty for monster equipment
    std::string BaseId;                       // "base_id"
    int32_t Level = 0;                        // "level"
    std::vector<EquipmentBuffData> Enchants;  // "enchants"
    std::vector<int32_t> EnchantKeys;         // "enchant_keys": entry i is the slot of Enchants[i]

    // Lists of different lengths are an ArgumentException: every enchant needs its slot.
    void CheckEnchantKeys() const;

    bool operator==(const EquipmentInfo&) const = default;
};

void to_json(nlohmann::ordered_json& json, const EquipmentInfo& info);
// Enchants and EnchantKeys of different lengths are refused: every enchant needs its slot.
void from_json(const nlohmann::ordered_json& json, EquipmentInfo& info);
