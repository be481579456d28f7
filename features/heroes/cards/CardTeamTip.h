#pragma once
// The team tip of the hero and troop cards: which of the player's teams hold the unit.

#include <cstdint>
#include <string>
#include <vector>

// In a normal team: the localised "ui_team", a blank and the first four team keys plus 1, each followed by a
// blank, then "..." when there are more; else in an arena team the localised "ui_defense_team"; else in a
// special team the localised "ce_event_team_name"; else empty.
std::string CardTeamTip(bool inNormalTeam, const std::vector<int32_t>& teams, bool inArenaTeam, bool inSpecialTeam);
