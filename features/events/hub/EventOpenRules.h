#pragma once
// Which events are open for the player now, shared by the event hub's tab list and the HUD's event entries,
// and the order key both sort by. Costs are tested without the missing-resource notice: both lists are
// rebuilt in the background (the HUD every few seconds), so a requirement the player lacks keeps the event
// away and opens nothing.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/StringHash.h"
#include "ui/params/EventViewIps.h"

class Cost;
class GdsArmsRace;
class GdsEventDraw;
class GdsExchangeShop;
class GdsHopscotch;
class GdsSeasonEvent;
class GdsSign;
class UserData;
struct SignData;

namespace EventOpenRules {

// One open event: its kind and id.
struct OpenEvent {
    EventType Type = EventType::ScheduledTask;
    std::string Id;
    bool operator==(const OpenEvent&) const = default;
};

// The command cost test (no task type, time 0) and the plain cost test; a missing cost passes both.
bool UnlockPasses(UserData& user, const std::shared_ptr<Cost>& cost);
bool CostPasses(UserData& user, const std::shared_ptr<Cost>& cost);

// The open rule of one record at now.
bool EventDrawOpen(UserData& user, std::string_view id, const GdsEventDraw& record, int64_t now);
bool SeasonEventOpen(UserData& user, std::string_view id, const GdsSeasonEvent& record, int64_t now);
bool HopscotchOpen(UserData& user, const GdsHopscotch& record, int64_t now);
bool SignOpen(const SignData& sign, const GdsSign& record, int64_t now);
bool ExchangeShopOpen(UserData& user, const GdsExchangeShop& record, int64_t now);
bool ArmsRaceInTime(const GdsArmsRace& record, int64_t now);

// The open ids of each kind, in table order.
std::vector<std::string> OpenEventDraws(UserData& user, int64_t now);
std::vector<std::string> OpenSeasonEvents(UserData& user, int64_t now);
std::vector<std::string> OpenHopscotches(UserData& user, int64_t now);
std::vector<std::string> OpenSigns(UserData& user, int64_t now);
// Design arms races in force whose unlock cost passes.
std::vector<std::string> OpenArmsRaces(UserData& user, int64_t now);
// The player's arms races whose design record is in force, without the unlock test (the HUD's carousel).
std::vector<std::string> HeldArmsRacesInTime(UserData& user, int64_t now);

// Every open event in collection order: shown scheduled events, lucky draws, season events, hopscotch boards,
// sign-ins, the exchange shops of the shown scheduled events, the other exchange shops shown in events, arms
// races. With stopAtMissingRecord, a shown scheduled event without a design record ends the collection there
// and sets *stopped.
std::vector<OpenEvent> Collect(UserData& user, int64_t now, bool stopAtMissingRecord = false, bool* stopped = nullptr);

// The order key: the scheduled event's design Order; lucky draw 0; season event 500; hopscotch 999; sign-in,
// exchange shop and arms race their id + 1500, 1999 and 2500; any other kind 2499. An id of the last three
// kinds that is not a decimal integer sorts after every numeric one (the largest key), logged once per key
// into `logged`.
int32_t GetOrder(EventType type, std::string_view id, StringSet* logged = nullptr);
// Ascending by GetOrder; equal keys keep their collection order.
void SortByOrder(std::vector<OpenEvent>& events, StringSet* logged = nullptr);

// "{0}-{1}": the kind's name (its number for an unknown kind) and the id.
std::string Key(EventType type, std::string_view id);
// The kind's name ("ScheduledTask" ... "ArmsRace"); null for an unknown kind.
const char* TypeName(EventType type);

}  // namespace EventOpenRules
