#pragma once
// Registers net's components with the engine's component registry, so scenes and templates can name them.
// Start-up calls it once; calling it again replaces the records.

void RegisterNetComponentTypes();
