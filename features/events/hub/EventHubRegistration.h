#pragma once
// The event hub and the HUD's event entries: their component types, the page and entry rows of the scheduled
// events and lucky draws, the HUD's event entry slot and the sign-in day's static reset.

void RegisterEventHub();
