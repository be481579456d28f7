#pragma once
// The buildings feature's registrations: its commands in the command catalogue, and the unlocked-area lookup
// that the player state's tile queries call.

void RegisterBuildingCommands();
void InstallBuildingHooks();
