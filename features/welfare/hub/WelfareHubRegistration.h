#pragma once
// The welfare hub's registration: its screen and tab types, its reset, the welfare and online chest entries of
// the HUD drop list and the HUD slots that refresh them.

void RegisterWelfareHubScreens();
