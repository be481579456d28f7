#pragma once
// One pawn. Cells hold shared references to these objects, so a swap moves the objects and a rearrangement
// is followed by identity; all three fields stay writable for the change rules and skill effects.

#include "battle/model/board/PawnEnums.h"
#include "gamedata/board/IPawnChangeTarget.h"

class PawnElement : public IPawnChangeTarget {
public:
    PawnElement(::GdsEnumPawnType type, ::ElementEnum element, ::GdsEnumPawnStatus status)
        : GdsEnumPawnType(type), ElementEnum(element), GdsEnumPawnStatus(status) {}
    PawnElement(const PawnElement&) = default;
    PawnElement& operator=(const PawnElement&) = default;

    void SetPawnElement(::ElementEnum element) override { ElementEnum = element; }
    void SetPawnType(::GdsEnumPawnType type) override { GdsEnumPawnType = type; }
    void SetPawnStatus(::GdsEnumPawnStatus status) override { GdsEnumPawnStatus = status; }

    ::GdsEnumPawnType GdsEnumPawnType;
    ::ElementEnum ElementEnum;
    ::GdsEnumPawnStatus GdsEnumPawnStatus;
};
