#pragma once
// Formerly the battle event modes' commands; they register in their own folders now, so this adds nothing.

void RegisterTowerCommands();
