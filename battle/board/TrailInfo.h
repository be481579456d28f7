#pragma once
// One soldier trail of an elimination: the column's colour, its rows of eliminated pawns and where its soldiers
// climb to. Built by the presentation of eliminations, read by the trail effect.

#include <cstdint>

#include "gamedata/store/GdsSharedEnums.h"

struct TrailInfo {
    ::ElementEnum ElementEnum = ::ElementEnum::None;
    // Board column.
    int32_t X = 0;
    // Top and bottom row of the column's eliminated pawns.
    int32_t StartY = 0;
    int32_t EndY = 0;
    // Seconds before the trail starts.
    float Delay = 0;
    // The column's soldiers have a target.
    bool AttackMonster = false;
    // The target's height relative to the board, or GateView::SoldierMoveUpMaxY without a target.
    float MaxY = 0;

    friend bool operator==(const TrailInfo&, const TrailInfo&) = default;
};
