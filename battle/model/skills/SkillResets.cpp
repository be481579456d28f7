#include "battle/model/skills/SkillResets.h"

#include "battle/model/skills/BattleSkill.h"
#include "battle/model/skills/SkillConditionVariables.h"
#include "foundation/StaticResetRegistry.h"

void RegisterBattleSkillResets() {
    StaticResetRegistry::Add("BattleSkill", &BattleSkill::ResetStaticFields);
    StaticResetRegistry::Add("SkillConditionVariables", &SkillConditionVariables::ResetStaticFields);
}
