#pragma once
// The decompose screen, its quick-select pop-up and their card as template component types, and the
// soft-reload resets of their static events.

void RegisterEquipmentDecomposeScreens();
