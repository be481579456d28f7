#pragma once
// The one-time package commands (the opening, mark and sell-out rows stay with the shop's); and the one-time
// package pop-up, its content components, the share-reward pop-up, their resets and the two slots they fill.

void RegisterOneTimePackageCommands();
void RegisterOneTimePackageScreens();
