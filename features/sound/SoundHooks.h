#pragma once
// Registers the sound manager's component type and its static reset, and fills the StartupHooks slots
// through which start-up and ui reach it.

void RegisterSoundTypes();
void InstallSoundHooks();
