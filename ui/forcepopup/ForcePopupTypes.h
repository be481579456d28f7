#pragma once
// Registers what ui/forcepopup adds to the registries: its pop-up kinds into ForcePopupKinds under their class
// names, and the lucky-loot watcher's component type.

void RegisterForcePopupTypes();
