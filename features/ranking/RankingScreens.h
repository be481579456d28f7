#pragma once
// The leaderboard screens and rows: their component types and the cached-template resets.

void RegisterRankingScreens();
