/*
 * Decides which events are open to a player at a given time and in which order they are listed.
 * Each kind has a rule over its design record or the player's data, and the Open functions apply
 * it to a whole table. Collect joins their results kind by kind, and SortByOrder then arranges
 * such a list by the numbers from GetOrder. The code keeps no state of its own: the time comes
 * from the caller, as does the optional set that limits repeated warnings.
 */
#include "features/events/hub/EventOpenRules.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "base/NumberParse.h"
#include "base/Wrapping.h"
#include "gamedata/records/events/ChallengeTimeSchedule.h"
#include "gamedata/records/events/GdsArmsRace.h"
#include "gamedata/records/events/GdsEventDraw.h"
#include "gamedata/records/events/GdsHopscotch.h"
#include "gamedata/records/events/GdsScheduledTask.h"
#include "gamedata/records/events/GdsSeasonEvent.h"
#include "gamedata/records/events/GdsSign.h"
#include "gamedata/records/shop/GdsExchangeShop.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/AbstractUserCommand.h"
#include "platform/engine/Log.h"
#include "player/OperationArea.h"
#include "player/UserData.h"

namespace EventOpenRules {

// A missing cost passes, and otherwise the response must be 0. Draws, season events and hopscotch
// boards use this test, while exchange shops and arms races use CostPasses, which asks the cost
// itself. The two make different calls, so they are not interchangeable.
bool UnlockPasses(UserData& user, const std::shared_ptr<Cost>& cost) {
    return !cost || AbstractUserCommand::GetCostResponseEnum(&user, *cost, GdsEnumTaskType::None, false, 0) == 0;
}

bool CostPasses(UserData& user, const std::shared_ptr<Cost>& cost) { return !cost || cost->Check(&user, nullptr) == 0; }

bool EventDrawOpen(UserData& user, std::string_view id, const GdsEventDraw& record, int64_t now) {
    // A record without an area list is tested as if its list were empty.
    if (!InOperationArea(user, record.OpAreaList.value_or(std::vector<std::string>{}))) return false;
    int32_t index = 0;
    if (!record.EventTimeSchedule || !GdsEventDraw::InTimeLimits(now, index, *record.EventTimeSchedule)) return false;
    if (!UnlockPasses(user, record.UnlockCost)) return false;
    // With DrawOff set, a draw closes once the player's dictionary holds true for its id. A
    // missing dictionary, a missing id or a false value leaves it open.
    if (!record.DrawOff || !user.ExpireDrawDictionary) return true;
    auto it = user.ExpireDrawDictionary->find(id);
    return it == user.ExpireDrawDictionary->end() || !it->second;
}

bool SeasonEventOpen(UserData& user, std::string_view id, const GdsSeasonEvent& record, int64_t now) {
    // The player's own data must hold the event, so a record whose time has come is not enough.
    if (!user.SeasonEvents.contains(std::string(id)) || !InOperationArea(user, record.OpAreaList)) return false;
    // The window and status are outputs that InTime requires; just its verdict is used.
    EventTimeSchedule window;
    int32_t status = 0;
    return record.InTime(now, window, status) && UnlockPasses(user, record.UnlockCost);
}

bool HopscotchOpen(UserData& user, const GdsHopscotch& record, int64_t now) {
    // Both ends count as open: a window from 100 to 200 is open at 100 and at 200, and closed at
    // 201.
    return record.TimeSchedule.FightTimeStart <= now && now <= record.TimeSchedule.FightTimeEnd &&
           UnlockPasses(user, record.UnlockCost);
}

bool SignOpen(const SignData& sign, const GdsSign& record, int64_t now) {
    if (sign.DailyBonusStatus != SignStatus::CanCollect) return false;
    // Here both ends are excluded: with a start of 100 and an end of 200 the sign is open from 101
    // to 199. Records without EndAltogether or with no positive Duration skip the time test and
    // are open whenever the bonus can be collected.
    if (record.EndAltogether && record.Duration > 0) return sign.StartTime < now && now < sign.EndTime;
    return true;
}

bool ExchangeShopOpen(UserData& user, const GdsExchangeShop& record, int64_t now) {
    int32_t index = 0;
    // A shop with no time limits counts as closed, and one without ShowInEvent is kept out even
    // inside its time.
    return record.ExchangeTimeLimits && record.ExchangeTimeLimits->InTimeLimits(now, index) && record.ShowInEvent &&
           CostPasses(user, record.Requirements);
}

// Tests time alone, because HeldArmsRacesInTime needs it without the unlock cost that
// OpenArmsRaces adds.
bool ArmsRaceInTime(const GdsArmsRace& record, int64_t now) {
    int32_t index = 0;
    return record.TimeSchedules && GdsArmsRace::InTimeLimits(now, index, record.TimeSchedules->ScheduleTimeList);
}

namespace {

// Lists the ids whose record passes the rule, in the table's own iteration order. A table that is
// not loaded gives an empty list, and null records are skipped before the rule sees them.
template <class Table, class Rule>
std::vector<std::string> OpenOf(const Table& table, Rule&& rule) {
    std::vector<std::string> open;
    if (!table) return open;
    for (const auto& [id, record] : *table)
        if (record && rule(id, *record)) open.push_back(id);
    return open;
}

}  // namespace

std::vector<std::string> OpenEventDraws(UserData& user, int64_t now) {
    return OpenOf(GdsManager::IdEventDrawDictionary,
                  [&](const std::string& id, const GdsEventDraw& record) { return EventDrawOpen(user, id, record, now); });
}

std::vector<std::string> OpenSeasonEvents(UserData& user, int64_t now) {
    return OpenOf(GdsManager::IdSeasonEventDictionary, [&](const std::string& id, const GdsSeasonEvent& record) {
        return SeasonEventOpen(user, id, record, now);
    });
}

std::vector<std::string> OpenHopscotches(UserData& user, int64_t now) {
    return OpenOf(GdsManager::IdHopscotchDictionary,
                  [&](const std::string&, const GdsHopscotch& record) { return HopscotchOpen(user, record, now); });
}

std::vector<std::string> OpenSigns(UserData& user, int64_t now) {
    std::vector<std::string> open;
    if (!user.SignDictionary) return open;
    // Starts from the player's signs, since the collect status and times are kept there. A sign
    // whose design record is missing is skipped.
    for (const auto& [id, sign] : *user.SignDictionary)
        if (const GdsSign* record = OptionalRecord(GdsManager::IdSignDictionary, id); record && SignOpen(sign, *record, now))
            open.push_back(id);
    return open;
}

std::vector<std::string> OpenArmsRaces(UserData& user, int64_t now) {
    return OpenOf(GdsManager::IdArmsRaceDictionary, [&](const std::string&, const GdsArmsRace& record) {
        return ArmsRaceInTime(record, now) && CostPasses(user, record.UnlockCost);
    });
}

std::vector<std::string> HeldArmsRacesInTime(UserData& user, int64_t now) {
    std::vector<std::string> open;
    if (!user.ArmsRaceDataDic) return open;
    // The listed id comes from the race's data, not from the dictionary key, which may differ.
    for (const auto& [key, race] : *user.ArmsRaceDataDic)
        if (const GdsArmsRace* record = OptionalRecord(GdsManager::IdArmsRaceDictionary, race.Id);
            record && ArmsRaceInTime(*record, now))
            open.push_back(race.Id);
    return open;
}

// Lists open events in a fixed order of kinds, which later settles ties in SortByOrder. If a shown
// scheduled event has no design record, stopAtMissingRecord decides: false skips its shop and goes
// on, true returns what has been gathered so far, without the remaining shops and the arms races,
// and sets stopped if given.
std::vector<OpenEvent> Collect(UserData& user, int64_t now, bool stopAtMissingRecord, bool* stopped) {
    std::vector<OpenEvent> events;
    if (stopped) *stopped = false;
    const auto add = [&events](EventType type, const std::vector<std::string>& ids) {
        for (const std::string& id : ids) events.push_back({type, id});
    };
    // Taken once and used twice, so the scheduled events and the shops tied to them come from the
    // same list.
    const std::vector<ScheduledTaskData> shown = user.GetShowScheduledTask();
    for (const ScheduledTaskData& event : shown) events.push_back({EventType::ScheduledTask, event.Id});
    add(EventType::EventDraw, OpenEventDraws(user, now));
    add(EventType::SeasonEvent, OpenSeasonEvents(user, now));
    add(EventType::Hopscotch, OpenHopscotches(user, now));
    add(EventType::Sign, OpenSigns(user, now));
    for (const ScheduledTaskData& event : shown) {
        const GdsScheduledTask* task = OptionalRecord(GdsManager::IdScheduledTaskDict, event.Id);
        if (!task) {
            if (!stopAtMissingRecord) continue;
            if (stopped) *stopped = true;
            return events;
        }
        // An event without a shop adds nothing here. Results are not compared with earlier ones,
        // so a shop named by two shown events is listed twice.
        if (task->ExchangeShopId.empty()) continue;
        const GdsExchangeShop* shop = OptionalRecord(GdsManager::IdExchangeShopItemDictionary, task->ExchangeShopId);
        if (shop && ExchangeShopOpen(user, *shop, now)) events.push_back({EventType::ExchangeShop, task->ExchangeShopId});
    }
    add(EventType::ExchangeShop, OpenOf(GdsManager::IdExchangeShopItemDictionary,
                                        [&](const std::string&, const GdsExchangeShop& shop) {
                                            // Shops that name a scheduled event are left out, as
                                            // they are reached through that event above.
                                            return shop.ScheduledTask.empty() && ExchangeShopOpen(user, shop, now);
                                        }));
    add(EventType::ArmsRace, OpenArmsRaces(user, now));
    return events;
}

namespace {

// Adds the numeric id to the kind's base, so sign 12 gets 12 + 1500 = 1512. An id that does not
// parse gets the largest int32 value. Its warning appears once per key while the same set is
// passed, and on each call when logged is null.
int32_t NumericOrder(EventType type, std::string_view id, int32_t base, StringSet* logged) {
    if (const std::optional<int32_t> number = base::TryParseInt32(id)) return base::WrapAdd(*number, base);
    const std::string key = Key(type, id);
    if (!logged || logged->insert(key).second)
        engine::Log::Warning("Event order: the id of " + key + " is not a decimal integer; it sorts last");
    return std::numeric_limits<int32_t>::max();
}

}  // namespace

// Lower numbers come first. The bases do not fence the kinds off from each other: sign 600 gets
// 2100 and lands after exchange shop 1 with 2000. A scheduled event without a record gets 0, level
// with lucky draws.
int32_t GetOrder(EventType type, std::string_view id, StringSet* logged) {
    switch (type) {
        case EventType::ScheduledTask: {
            const GdsScheduledTask* task = OptionalRecord(GdsManager::IdScheduledTaskDict, id);
            return task ? task->Order : 0;
        }
        case EventType::EventDraw: return 0;
        case EventType::SeasonEvent: return 500;
        case EventType::Hopscotch: return 999;
        case EventType::Sign: return NumericOrder(type, id, 1500, logged);
        case EventType::ExchangeShop: return NumericOrder(type, id, 1999, logged);
        case EventType::ArmsRace: return NumericOrder(type, id, 2500, logged);
    }
    // Reached for a value outside the listed kinds. It sorts just before an arms race with id 0,
    // which gets 2500.
    return 2499;
}

void SortByOrder(std::vector<OpenEvent>& events, StringSet* logged) {
    std::vector<std::pair<int32_t, OpenEvent>> keyed;
    keyed.reserve(events.size());
    // The keys are worked out once, so lookups and warnings do not repeat during the sort. Passing
    // std::move(event) is only a cast, and the pair takes the contents after GetOrder has
    // returned, so the id is still intact when it is read.
    for (OpenEvent& event : events) keyed.emplace_back(GetOrder(event.Type, event.Id, logged), std::move(event));
    // Stability matters because many events share a number, such as all lucky draws at 0; these
    // keep the order they came in.
    std::ranges::stable_sort(keyed, {}, &std::pair<int32_t, OpenEvent>::first);
    events.clear();
    for (auto& [order, event] : keyed) events.push_back(std::move(event));
}

const char* TypeName(EventType type) {
    switch (type) {
        case EventType::ScheduledTask: return "ScheduledTask";
        case EventType::EventDraw: return "EventDraw";
        case EventType::SeasonEvent: return "SeasonEvent";
        case EventType::Hopscotch: return "Hopscotch";
        case EventType::Sign: return "Sign";
        case EventType::ExchangeShop: return "ExchangeShop";
        case EventType::ArmsRace: return "ArmsRace";
    }
    // A value outside the listed kinds has no name, so callers must handle null.
    return nullptr;
}

// Joins kind and id, so sign 12 becomes Sign-12 and stays distinct from arms race 12. A kind
// without a name is written as its number.
std::string Key(EventType type, std::string_view id) {
    const char* name = TypeName(type);
    std::string key = name ? name : std::to_string(static_cast<int32_t>(type));
    key += '-';
    key += id;
    return key;
}

}  // namespace EventOpenRules
