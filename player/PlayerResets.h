#pragma once
// Adds the static resets of the player-state classes to the soft reload's list.

void RegisterPlayerResets();
