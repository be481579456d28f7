#pragma once
// Registers the battle pass's screen and component types and the resets of their static events.

void RegisterBattlePassScreens();
