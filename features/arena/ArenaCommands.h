#pragma once
// Adds the arenas' commands to the command catalogue.

void RegisterArenaCommands();
