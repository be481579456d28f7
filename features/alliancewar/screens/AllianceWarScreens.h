#pragma once
// The war page of the hall, its panels and the war screens opened from it: component types and screens.
void RegisterAllianceWarScreens();
