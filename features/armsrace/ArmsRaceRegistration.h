#pragma once

// The arms race's catalogue rows (the level-state push among them), its forced pop-up kind and its pop-up
// screens.
void RegisterArmsRace();
