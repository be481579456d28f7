#pragma once
// Adds the static resets of the battle commands and the driver to the soft reload's list.

void RegisterBattleCommandResets();
