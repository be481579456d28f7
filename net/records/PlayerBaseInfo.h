#pragma once
// What a battle report keeps of each player taking part. JSON keys are the field names: "Id", "Name",
// "AllianceName", "Avatar", "Level", "EquipmentSlotLock".

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

class PlayerBaseInfo {
public:
    std::string Id;
    std::string Name;
    std::string AllianceName;  // empty when the player has no alliance
    std::string Avatar;
    int32_t Level = 0;
    // The player: the equipment system is unlocked; an opponent: its "equip_slots_lock" value.
    bool EquipmentSlotLock = false;

    bool operator==(const PlayerBaseInfo&) const = default;
};

void to_json(nlohmann::ordered_json& json, const PlayerBaseInfo& info);
void from_json(const nlohmann::ordered_json& json, PlayerBaseInfo& info);
