#pragma once
// Registers the component types of the UI framework (layer roots, the UI manager, the data-change listener)
// with their serialised fields, so scenes and templates can hold them.

void RegisterUiFrameworkTypes();

// Lets the player-state holder raise the force-refresh of every active model view.
void InstallForcePostDataChangeHook();
