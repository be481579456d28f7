#pragma once
// A summoned minion (table "Minion"): whose stats it copies and at what rates, and its skill.

#include <cstdint>
#include <string>

#include "gamedata/skills/SkillEnums.h"
#include "gamedata/store/GdsAbstractBase.h"

class GdsMinion : public GdsAbstractBase {
public:
    GdsMinion() = default;
    explicit GdsMinion(const GdsJsonRow& row);

    std::string Icon;                 // key 3
    std::string DisplayName;          // key 4
    SkillEffectObject InheritAttr{};  // key 5: Caster copies the caster's base stats, anything else the owner's
    int32_t AttackRate = 0;           // key 6, per ten thousand
    int32_t DefenceRate = 0;          // key 7
    int32_t HpRate = 0;               // key 8, per ten thousand
    std::string SkillId;              // key 9
    int32_t SkillTurns = 0;           // key 10
    bool IsNormalAttack = false;      // key 11

    // Whether the minion copies the caster's stats rather than the owner's.
    bool InheritsFromCaster() const { return InheritAttr == SkillEffectObject::Caster; }
};
