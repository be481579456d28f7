#pragma once
// The outcome of a finished fight of any mode, as the fight-end replies hand it to the player state and the
// result pages. Each mode's kind derives from it and adds the numbers only that mode has.

#include "battle/model/fight/FightType.h"

class FightSettlement {
public:
    explicit FightSettlement(::FightType fightType) : FightType(fightType) {}
    virtual ~FightSettlement() = default;

    ::FightType FightType;
    bool IsWin = false;
};
