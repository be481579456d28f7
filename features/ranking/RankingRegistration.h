#pragma once
// The leaderboards' command rows and typed builders, the push row, the screen and row types and the store
// resets, in one registration called by start-up and the test fixtures.

void RegisterRanking();
