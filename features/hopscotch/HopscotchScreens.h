#pragma once
// The dice board's screen and component types: the dialogs, the hub page with its parts, the HUD entry and the
// forced pop-up's content, with their rows in the hub's page table, the HUD strip's entry table and the event
// pop-up's body table, and the pop-up content's static reset.

void RegisterHopscotchScreens();
