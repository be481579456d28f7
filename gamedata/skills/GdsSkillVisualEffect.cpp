/*
 * Builds a visual effect record from the row's nested templates array.
 */
#include "gamedata/skills/GdsSkillVisualEffect.h"

GdsSkillVisualEffect::GdsSkillVisualEffect(const GdsJsonRow& row)
    : GdsAbstractBase(row), Templates(Require(row, "templates").get<std::vector<std::vector<std::string>>>()) {}
