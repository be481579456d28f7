#pragma once
// The dice board dialogs' screen types.

void RegisterHopscotchScreens();
