#pragma once
// Fills the player-state load's slots that belong to the session layer: the holder's current player, its
// clock and time, and from the login reply the push settings, the account record (stored on the device) and
// the holder's lists.

void InstallUserDataLoadingHooks();
