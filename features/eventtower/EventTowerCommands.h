#pragma once
// Adds the event tower's commands to the command catalogue (their rows, the stash rows that rebuild them and
// the typed builders) and its kept fight settlement to the static reset list.

void RegisterEventTowerCommands();
