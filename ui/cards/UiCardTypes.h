#pragma once
// Registers the component types of the shared hero and troop cards (big hero and troop cards, brief hero card,
// detail button, star row, attribute row) with their serialised fields, so templates can hold them.

void RegisterUiCardTypes();
