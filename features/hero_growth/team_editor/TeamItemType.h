#pragma once
// Where a team item reads its position: the team editor's working copies, or the player's saved teams.

#include <cstdint>

enum class TeamItemType : int32_t {
    Normal = 0,
    Mini = 1,
};
