#pragma once
// The welfare hub's registration: its screen and tab types, its reset, the welfare entries of the HUD drop list
// and the HUD slot that refreshes them.

void RegisterWelfareHubScreens();
