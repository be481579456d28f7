#pragma once
// What the alliance's co-op time check hands over when a map's window changes state: the map and its new
// status. The player's co-op end and the co-op screens read it.

#include <string>

#include "player/PlayerEnums.h"

struct GveTimeAutoAllianceCommandBack {
    std::string GveId;
    ::GveDataStatus GveDataStatus = ::GveDataStatus::Lock;

    bool operator==(const GveTimeAutoAllianceCommandBack&) const = default;
};
