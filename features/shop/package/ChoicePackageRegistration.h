#pragma once
// The choice package commands; and the choice package screens, the choose-one item screen, their types, resets
// and the HUD slot.

void RegisterChoicePackageCommands();
void RegisterChoicePackageScreens();
