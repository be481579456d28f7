#include "battle/model/skills/SkillResets.h"

#include "battle/model/skills/BattleSkill.h"
#include "battle/model/skills/SkillConditionVariables.h"
#include "foundation/StaticResetRegistry.h"

void RegisterBattleSkillResets() {
    // The skill's condition variables reset with the skill, the name the reload's list knows.
    StaticResetRegistry::Add("BattleSkill", [] {
        BattleSkill::ResetStaticFields();
        SkillConditionVariables::ResetStaticFields();
    });
}
