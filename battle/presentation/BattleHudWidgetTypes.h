#pragma once
// Registers the component types of the battle's bar blocks, rule pop-ups and HUD widgets.

void RegisterBattleHudWidgetTypes();
