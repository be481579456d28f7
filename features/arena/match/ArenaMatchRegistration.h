#pragma once

// The arena's matchmaking screens: the ranked and tournament search.
void RegisterArenaMatch();
