#pragma once

// The tournament's screens, pop-ups and reward row: the screen types the UI registry opens by name.
void RegisterArenaTournament();
