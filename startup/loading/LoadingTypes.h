#pragma once
// Registers the loading screen, the step sequencer and the loading steps built so far with the engine's
// component registry, so the loading template can name them. Start-up calls it once; again replaces them.

void RegisterLoadingTypes();
