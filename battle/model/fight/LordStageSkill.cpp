/*
 * Replaces the base countdown: the base constructor still sets TotalTurns, but Turns starts from
 * FirstTurns and stops at 0.
 */
#include "battle/model/fight/LordStageSkill.h"

#include "battle/model/units/NewAttackResult.h"
#include "gamedata/units/GdsStageSkill.h"

LordStageSkill::LordStageSkill(const GdsStageSkill* data) : StageSkill(data) { Turns = data ? data->FirstTurns : 0; }

std::shared_ptr<StageSkillChangeResult> LordStageSkill::OnRoundOver() {
    if (Turns > 0) --Turns;
    return nullptr;
}
