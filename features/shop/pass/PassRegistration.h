#pragma once
// The time passes: their commands in the command catalogue, the hint's forced pop-up kind, and their screens
// and component types.

void RegisterPassCommands();
void RegisterPassPopupKind();
// The pass tab, the offer pop-up, the expiry tip, the HUD button and the city pass pet.
void RegisterPassScreens();
