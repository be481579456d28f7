#pragma once
// Adds the battle event modes' commands to the command catalogue.

void RegisterTowerCommands();
