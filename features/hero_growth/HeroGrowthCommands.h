#pragma once
// Adds the hero growth and team editor feature's commands to the command catalogue.

void RegisterHeroGrowthCommands();
