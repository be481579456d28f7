#pragma once

// Adds the resets of the skill classes that keep static state (the sequence counter of skills and buffs, the
// evaluator of expression conditions).
void RegisterBattleSkillResets();
