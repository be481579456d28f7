#pragma once
// Registers the ranked arena's result screen and pop-ups with the UI registry.

void RegisterArenaRanked();
