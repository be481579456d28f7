#pragma once
// Fills the player-state load's slots that belong to the session layer: the holder's current player, its
// clock and time, and the holder's lists from the login reply.

void InstallUserDataLoadingHooks();
