#pragma once
// Adds the battle flow's commands to the command catalogue.

void RegisterBattleFlowCommands();
