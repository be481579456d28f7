#pragma once
// The arena screen's parameter: which arena to show and whether its search pop-up opens by itself.

#include "player/PlayerEnums.h"
#include "ui/params/ParamRecord.h"

struct ArenaViewParam : ParamRecord {
    GdsEnumArenaType ArenaType = GdsEnumArenaType::Junior;
    bool NeedAutoShowSearchPopup = false;

    ArenaViewParam(GdsEnumArenaType arenaType, bool needAutoShowSearchPopup)
        : ArenaType(arenaType), NeedAutoShowSearchPopup(needAutoShowSearchPopup) {}
};
