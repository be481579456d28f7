#pragma once

// Fills the slots of lower layers that the battle presentation serves: the login's report of a fight found in
// the battle stash.
void InstallBattlePresentationHooks();
