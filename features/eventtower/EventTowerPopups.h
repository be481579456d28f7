#pragma once
// Adds the event tower screen with its rows and rule pop-up, the chest list with its rows, the floor-chest
// offer, the ranking pop-up with its rows and the fight result screen to the component registry, and the
// start pop-up's kind to the forced pop-up kinds.

void RegisterEventTowerPopups();
