#pragma once
// Adds the event tower's chest list with its rows, the floor-chest offer, the ranking pop-up with its rows and
// the fight result screen to the component registry.

void RegisterEventTowerPopups();
