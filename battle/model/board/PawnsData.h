#pragma once
// The 7 by 5 pawn board of a battle. It holds no pawns yet: every cell is empty, so no line stands and no
// move exists, and only a fill generator would give it something to do.

#include <cstdint>
#include <memory>

#include "battle/model/board/IPawnGenerator.h"

class PawnsData {
public:
    // Match groups resolved in the current player action; the driver keeps its maximum and resets it.
    int32_t Combo = 0;
    // Set by the board-reset effect: one rearrange is owed even though a move exists.
    bool ItemTriggerRearrange = false;
    // Fills empty cells; without one the board is never refilled.
    std::shared_ptr<IPawnGenerator> FillPawnGenerator;

    // A line of three or more stands on the full board.
    bool CanBeEliminated() const { return false; }
    // A fill generator is set and a cell is empty.
    bool CanFill() const { return FillPawnGenerator != nullptr; }
    // Some swap would make a line.
    bool HasPossibleCombines() const { return false; }
};
