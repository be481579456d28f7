#pragma once
// The alliance screens' component types: the hall, the member list and its rows, the info pop-up, the position
// float, the change confirmation, the player card and its team-slot card.

void RegisterAllianceScreens();
