#pragma once
// The arena screen's parameter (which arena to show and whether its search pop-up opens by itself) and the
// team share screen's.

#include <string>
#include <utility>

#include "player/PlayerEnums.h"
#include "ui/params/ParamRecord.h"

struct ArenaViewParam : ParamRecord {
    GdsEnumArenaType ArenaType = GdsEnumArenaType::Junior;
    bool NeedAutoShowSearchPopup = false;

    ArenaViewParam(GdsEnumArenaType arenaType, bool needAutoShowSearchPopup)
        : ArenaType(arenaType), NeedAutoShowSearchPopup(needAutoShowSearchPopup) {}
};

// The team share screen's parameter: the team to share.
struct TeamShareData : ParamRecord {
    std::string TeamId;

    explicit TeamShareData(std::string teamId) : TeamId(std::move(teamId)) {}
};
