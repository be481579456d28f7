#pragma once
// The snapshot of one monster of an enemy wave, built in memory; only its equipment is serialised
// ("equipments").

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "net/records/EquipmentInfo.h"

class MonsterInfo {
public:
    MonsterInfo() = default;
    // Draws a new OnlyId.
    MonsterInfo(std::string id, int32_t level, int32_t skillLevel,
                std::optional<std::vector<EquipmentInfo>> equipmentInfos, std::string talent);

    const std::string& Id() const { return id_; }  // monster design record id
    int32_t Level() const { return level_; }
    int32_t SkillLevel() const { return skillLevel_; }
    const std::string& Talent() const { return talent_; }
    // A GUID text (36 characters, hyphenated) per instance, telling apart monsters of the same Id.
    const std::string& OnlyId() const { return onlyId_; }

    std::optional<std::vector<EquipmentInfo>> EquipmentInfos;  // "equipments"; none when not given

    int32_t TalentLevel() const;
    int32_t GetTalent(int32_t layer) const;
    // The extra power of the chosen talent points of the monster record's talent tree; 0 for a monster
    // without a tree.
    int32_t GetTalentPower() const;

private:
    std::string id_;
    int32_t level_ = 0;
    int32_t skillLevel_ = 0;
    std::string talent_;
    std::string onlyId_;
};

void to_json(nlohmann::ordered_json& json, const MonsterInfo& info);
