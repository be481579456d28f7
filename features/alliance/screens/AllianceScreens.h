#pragma once
// The alliance screens' component types: the hall, the member list and its rows, the info pop-up, the position
// float, the change confirmation, the player card and its team-slot card, the create and settings screens
// with the flag pop-up and its cards, the search panel, its rows and pop-up, and the small alliance pop-ups.

void RegisterAllianceScreens();
