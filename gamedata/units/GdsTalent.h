#pragma once
// The talent records: one talent a hero can take (GdsTalentPoint), the levels of talents offered to a hero or
// monster (GdsTalentTree) and the single talent settings record (GdsTalentSetting, record "0").

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/EnumNames.h"
#include "base/OrderedMap.h"
#include "gamedata/rules/DesignValueRecords.h"
#include "gamedata/skills/SkillEnums.h"
#include "gamedata/store/GdsAbstractBase.h"

template <>
struct EnumNames<GdsTalentSkillType> {
    static constexpr std::array<std::pair<GdsTalentSkillType, std::string_view>, 8> Items{{
        {GdsTalentSkillType::Jinx, "Jinx"},
        {GdsTalentSkillType::Delay, "Delay"},
        {GdsTalentSkillType::Pierce, "Pierce"},
        {GdsTalentSkillType::Wound, "Wound"},
        {GdsTalentSkillType::Protect, "Protect"},
        {GdsTalentSkillType::Companion, "Companion"},
        {GdsTalentSkillType::Resist, "Resist"},
        {GdsTalentSkillType::ManaSheild, "ManaSheild"},
    }};
};

class GdsTalentPoint : public GdsAbstractBase {
public:
    GdsTalentPoint() = default;
    explicit GdsTalentPoint(const GdsJsonRow& row);

    std::string DisplayName;                                  // 3
    std::string Description;                                  // 4
    std::string Icon;                                         // 5
    std::vector<std::shared_ptr<TalentPointAttr>> ExtraAttr;  // 6: each adds its number to the attribute it names
    std::string ExtraSkill;                                   // 7: skill a unit with this talent gains; empty for none
    int32_t ExtraPower = 0;                                   // 8: added to the hero's power
    std::vector<std::string> VariableTag;                     // 9: display tags; the talent list shows the first
};

class GdsTalentTree : public GdsAbstractBase {
public:
    GdsTalentTree() = default;
    explicit GdsTalentTree(const GdsJsonRow& row);

    std::vector<std::shared_ptr<TalentTreeLevel>> Tree;  // 3: the levels in order

    // The sum of ExtraPower of the points chosen by a talent text (one digit per level: 0 the first point of
    // the level, 1 the second, 2 not set), over the first talentLevel levels and up to the first unset one.
    // Unknown point ids fail the lookup; a level or choice beyond the tree is an IndexOutOfRangeException.
    int32_t GetTalentPower(std::string_view talent, int32_t talentLevel) const;
};

class GdsTalentSetting : public GdsAbstractBase {
public:
    GdsTalentSetting() = default;
    explicit GdsTalentSetting(const GdsJsonRow& row);

    std::string ResetItem;                                      // 3: item spent to reset a hero's talents
    int32_t ResetRate = 0;                                      // 4: per ten thousand returned by a gem reset
    OrderedMap<GdsTalentSkillType, std::string> SkillToTalent;  // 5: what the talent-trigger display shows
    int32_t ResetCostGemRate = 0;                               // 6: gem price divisor of a reset

    // Pieces returned from baseNum spent materials by a reset paid in gems: ceil(baseNum x ResetRate / 10000).
    int32_t GetGemResetReturnNum(int32_t baseNum) const;
    // Gem price of a reset of baseNum materials: ceil(baseNum / ResetCostGemRate); 0 when the rate is not
    // positive, rather than a division by zero.
    int32_t GetResetGemCost(int32_t baseNum) const;
};
