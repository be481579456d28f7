#pragma once
// Adds the trial tower's commands to the command catalogue (their rows, the stash rows that rebuild them, the
// typed builders and the daily reset's processing flag) and its static state to the static reset list.

void RegisterTrainTowerCommands();
