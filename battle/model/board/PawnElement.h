#pragma once
// One pawn. Cells hold shared references to these objects, so a swap moves the objects and a rearrangement
// is followed by identity; all three fields stay writable for the change rules and skill effects.

#include "battle/model/board/PawnEnums.h"

class PawnElement {
public:
    PawnElement(::GdsEnumPawnType type, ::ElementEnum element, ::GdsEnumPawnStatus status)
        : GdsEnumPawnType(type), ElementEnum(element), GdsEnumPawnStatus(status) {}

    ::GdsEnumPawnType GdsEnumPawnType;
    ::ElementEnum ElementEnum;
    ::GdsEnumPawnStatus GdsEnumPawnStatus;
};
