#pragma once
// Adds the summon feature's commands to the command catalogue and its static resets to the reset registry.

void RegisterSummonCommands();
