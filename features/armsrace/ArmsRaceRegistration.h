#pragma once

// The arms race's catalogue rows (the level-state push among them), its forced pop-up kind, its screens and
// components, and its rows of the event hub's page binders and the HUD strip's entry setters.
void RegisterArmsRace();
