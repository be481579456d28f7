#pragma once
// The advertisement slot kinds as the player records key them, and the settings row that rules a kind.

#include <string>

#include "gamedata/records/shop/GdsAccrueReward.h"

// The player record key of a kind: the kind's number in decimal ("0", "1", "2").
std::string AdKindKey(AdViewTypeEnum kind);
// The first settings row in table order whose AdType is kind; null when the table holds none.
const GdsAdViewSetting* FirstAdViewSetting(AdViewTypeEnum kind);
