#pragma once
// Registers the start-up scene components with the engine's component registry, so the start scene and the
// game scenes can name them. Calling it again replaces the records.

void RegisterBootTypes();
