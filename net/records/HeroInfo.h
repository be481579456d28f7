#pragma once
// The snapshot of one hero for a battle or a team display, as server replies and requests carry it.
// JSON keys: "base_id", "ascension_level", "level", "skill_level", "left_hp", "id", "grow_star",
// "equipments", "talent"; MaxHp is not serialised.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "net/records/EquipmentInfo.h"

class HeroData;

class HeroInfo {
public:
    HeroInfo() = default;
    HeroInfo(std::string baseId, int32_t ascend, int32_t level, int32_t skillLevel, int32_t growStar,
             std::optional<std::vector<EquipmentInfo>> equipmentInfos, int32_t leftHp, std::string talent);
    // The snapshot of an owned hero: its growth, its health as LeftHp, its talent text (the hero fills in its
    // default text when it has none) and one equipment snapshot per piece it wears, in the hero's order. Id
    // stays empty.
    explicit HeroInfo(HeroData& hero);

    std::string BaseId;  // hero design record id
    int32_t Ascend = 0;  // ascension level
    int32_t Level = 0;
    int32_t SkillLevel = 0;  // level of the active skill
    int32_t LeftHp = 0;      // health the hero starts with where a mode carries it over
    std::string Id;          // the owner's id of this hero; empty for a built snapshot
    int32_t GrowStar = 0;
    std::optional<std::vector<EquipmentInfo>> EquipmentInfos;  // worn equipment; none when not given
    std::string Talent;                                        // talent text
    int32_t MaxHp = 0;                                         // not serialised: filled by team displays

    // Leading layers of the talent text that are set; 0 for an empty text.
    int32_t TalentLevel() const;
    // The digit of the talent text at a layer.
    int32_t GetTalent(int32_t layer) const;
    // True when the hero record has a talent tree and the snapshot is at the record's highest ascension, at
    // the settings' maximum level for its star and that ascension, and at its active skill's maximum level.
    bool TalentAvailable() const;
    // The extra power of the chosen talent points; 0 unless talents are available.
    int32_t GetTalentPower() const;
};

void to_json(nlohmann::ordered_json& json, const HeroInfo& info);
void from_json(const nlohmann::ordered_json& json, HeroInfo& info);
