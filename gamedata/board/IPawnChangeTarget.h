#pragma once
// What a pawn change action writes to: the colour, kind and state of one pawn. The battle board's pawn
// implements it, so the design records need not know the board.

#include "gamedata/board/PawnEnums.h"
#include "gamedata/store/GdsSharedEnums.h"

class IPawnChangeTarget {
public:
    virtual ~IPawnChangeTarget() = default;
    virtual void SetPawnElement(ElementEnum element) = 0;
    virtual void SetPawnType(GdsEnumPawnType type) = 0;
    virtual void SetPawnStatus(GdsEnumPawnStatus status) = 0;
};
