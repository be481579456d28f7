#pragma once
// The gem deal commands; and the gem deal screens, their component types and the HUD and mall slots they fill.

void RegisterGemDealCommands();
void RegisterGemDealScreens();
