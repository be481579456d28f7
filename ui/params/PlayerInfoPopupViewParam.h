#pragma once
// The player card's parameter (the card's screen class names it ViewParam).

#include <string>

#include "player/PlayerEnums.h"
#include "ui/params/ParamRecord.h"

struct PlayerInfoPopupViewParam : ParamRecord {
    std::string PlayerId;
    std::string PlayerName;
    // Empty for none.
    std::string ArenaId;
    std::string SpecialTeamId;
    GdsEnumSpecialTeamType SpecialTeamType = GdsEnumSpecialTeamType::None;
};
