#pragma once
// Adds the battle pass and welfare feature's commands to the command catalogue.

void RegisterBattlePassCommands();
