/*
 * Registers the attacker's static reset under a name, for ResetAll to run later.
 */
#include "battle/model/units/UnitResets.h"

#include "battle/model/units/Attacker.h"
#include "foundation/StaticResetRegistry.h"

void RegisterBattleUnitResets() { StaticResetRegistry::Add("Attacker", &Attacker::ResetStaticFields); }
