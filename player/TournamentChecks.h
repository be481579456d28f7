#pragma once
// The tournament's common pre-check, shared by its queries, its revival, its defence team and its fight begin.

#include <cstdint>

class UserData;

// 100 below the unlock level of the player's tournament settings; 1405 when time is before
// TournamentViewStartTime or after TournamentViewEndTime, or when no settings record serves the player (there
// is then no tournament to see); else 0. Changes nothing.
int32_t GetTournamentCommonResultCode(const UserData& userData, int64_t time);
