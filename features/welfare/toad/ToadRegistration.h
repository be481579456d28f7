#pragma once
// The toad package's registration: its four command rows, and its tab, cards, record pop-up and HUD entry with
// the card templates' resets.

// The command rows only.
void RegisterToadCommands();
// The rows, the screen and component types and the resets.
void RegisterToadPackage();
