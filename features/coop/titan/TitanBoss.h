#pragma once
// The boss of a titan stage: the first boss of the stage's battle view.

#include <string>

class GdsMonster;

// None when the stage, its battle view or the boss is missing, or the view names no boss.
const GdsMonster* TitanBossOfStage(const std::string& stageId);
