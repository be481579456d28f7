#pragma once

// Adds the resets of the battle unit classes that keep static state (the attacker's settings cache).
void RegisterBattleUnitResets();
