#pragma once

// Fills the slots that the battle presentation serves: the login's report of a fight found in the battle stash,
// and the hero cards the mana orbs fly to.
void InstallBattlePresentationHooks();
