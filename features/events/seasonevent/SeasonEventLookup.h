#pragma once
// The lookups the season-event model views share: the player's record of an event and its design record.
// A screen may name an event the player no longer holds (an announcement queued from the server's records);
// that reads as not begun with an all-zero window instead of failing, logged once per id and model view.

#include <string>
#include <string_view>

#include "base/StringHash.h"
#include "player/records/QuestRecords.h"

class GdsSeasonEvent;

namespace season_event_lookup {

// The player's record of the event, or {id, all-zero window, NotBegin} when there is no player or it holds
// none. `owner` names the model view in the log line.
SeasonEvent HeldOrNotBegun(const std::string& id, StringSet& logged, std::string_view owner);
// The design record of the event, or null (logged once) when the table lacks it.
const GdsSeasonEvent* Design(const std::string& id, StringSet& logged, std::string_view owner);

}  // namespace season_event_lookup
