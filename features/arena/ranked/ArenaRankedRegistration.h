#pragma once
// Registers the ranked arena's screen, its result screen and pop-ups, and the defender formation pop-up with
// the UI registry.

void RegisterArenaRanked();
