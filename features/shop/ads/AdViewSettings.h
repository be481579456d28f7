#pragma once
// The advertisement slot kinds as the player records key them, the player's record of a kind and the settings
// row that rules it.

#include <string>

#include "gamedata/records/shop/GdsAccrueReward.h"
#include "player/records/AccountRecords.h"

// The player record key of a kind: the kind's number in decimal ("0", "1", "2").
std::string AdKindKey(AdViewTypeEnum kind);
// The running player's record of kind; null without a player or such a record.
const AdView* PlayerAdView(AdViewTypeEnum kind);
// The first settings row in table order whose AdType is kind; null when the table holds none.
const GdsAdViewSetting* FirstAdViewSetting(AdViewTypeEnum kind);
