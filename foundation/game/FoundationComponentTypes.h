#pragma once
// Registers the foundation's components with the engine's component registry, so scenes and templates can
// name them and copies keep their fields. Start-up calls it once; calling it again replaces the records.

void RegisterFoundationComponentTypes();
