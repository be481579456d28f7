#pragma once
// features/battlelog's registration: the command catalogue's rows of the three battle log commands, the row
// component's type and its static reset.

void RegisterBattleLog();
