#pragma once
// Adds the hero roster's commands to the command catalogue.

void RegisterHeroCommands();
