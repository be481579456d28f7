#pragma once
// Description texts of skills: the skill's localised description with each placeholder filled by one of its
// formulas, evaluated with the skill level and the caster's attack and health.

#include <cstdint>
#include <string>

class GdsSkill;

class HeroUtil {
public:
    // A whole result is written without decimals (45), any other with one (12.5). A formula the evaluator
    // cannot read raises its error; a record with fewer formulas than placeholders is an
    // IndexOutOfRangeException.
    static std::string GetSkillDescription(const GdsSkill& gdsSkill, int32_t skillLevel, int32_t casterBaseAtk,
                                           int32_t MaxHealth);
};
