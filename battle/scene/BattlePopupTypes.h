#pragma once
// Registers the screens that stand around the start of a fight: the energy item offer, the raid set-up and
// the unsaved team reminder.

void RegisterBattlePopupTypes();
