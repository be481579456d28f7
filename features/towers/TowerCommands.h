#pragma once
// Adds the battle event modes' commands to the command catalogue and their static resets to the reset list.

void RegisterTowerCommands();
