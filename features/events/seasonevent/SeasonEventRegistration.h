#pragma once

// The season event's pop-up, body, row, hub page, HUD strip and entry component types, the resets of their
// statics, the hub's page row and the HUD carousel's entry row.
void RegisterSeasonEventScreens();
