#pragma once
// The player's level rule: experience gained at a level rises through the levels it pays for.

#include <cstdint>
#include <utility>

class Player;

// The level and experience after `experience` (the kept amount with the gain added) at `level`: entry l of the
// level table is what rising from level l takes, the table deciding the last level that can be reached; at the
// maximum level experience is not kept.
std::pair<int32_t, int64_t> LevelAfterExperience(const Player& rules, int32_t level, int64_t experience);
