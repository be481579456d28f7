/*
 * Finds a season event's held record or design record by id and turns a miss into a default or
 * null result plus a warning. The set of logged keys belongs to the caller, so how long a warning
 * stays silenced depends on how long the caller keeps it.
 */
#include "features/events/seasonevent/SeasonEventLookup.h"

#include "gamedata/records/events/GdsSeasonEvent.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Log.h"
#include "player/UserData.h"

namespace season_event_lookup {

namespace {

void LogOnce(StringSet& logged, const std::string& key, const std::string& line) {
    // The second member of insert's result is true just for a new key, so a repeated miss logs
    // nothing.
    if (logged.insert(key).second) engine::Log::Warning(line);
}

}  // namespace

SeasonEvent HeldOrNotBegun(const std::string& id, StringSet& logged, std::string_view owner) {
    // Returned as a copy, so the caller's value outlives a later removal of the event.
    if (const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance)
        if (const SeasonEvent* event = user->SeasonEvents.get(id)) return *event;
    // The prefix keeps the two lookups apart in one set: for id 7, held:7 does not silence
    // design:7.
    LogOnce(logged, "held:" + id,
            std::string(owner) + ": the player holds no season event " + id + "; it reads as not begun");
    SeasonEvent none;
    none.Id = id;
    return none;
}

const GdsSeasonEvent* Design(const std::string& id, StringSet& logged, std::string_view owner) {
    const GdsSeasonEvent* record = OptionalRecord(GdsManager::IdSeasonEventDictionary, id);
    if (!record)
        LogOnce(logged, "design:" + id,
                std::string(owner) + ": no season event record " + id + "; its design fields stay empty");
    return record;
}

}  // namespace season_event_lookup
