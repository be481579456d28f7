#pragma once
// Adds the battle flow's commands to the command catalogue and fills the deep links' plot-state slot.

void RegisterBattleFlowCommands();
