#pragma once
// Where the quest list stands: on its map, in a set's stage list, in the team editor for a stage, or in the
// fight. The team editor and the fight start write it; the quest completion resets it to Map.

#include <cstdint>

enum class QuestState : int32_t { Map = 0, StageList = 1, EditTeam = 2, Battle = 3 };
