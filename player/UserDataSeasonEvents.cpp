// Season events known to the player and their server records, the event covering a stage and its fight-cost
// factor; the windows, open states and pages of special quests.

#include <algorithm>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "base/Wrapping.h"
#include "gamedata/records/campaign/GdsProvince.h"
#include "gamedata/records/campaign/GdsSPQuestSets.h"
#include "gamedata/records/campaign/GdsSeason.h"
#include "gamedata/records/events/GdsSeasonEvent.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/store/RequiredRecord.h"
#include "gamedata/units/GdsKingdom.h"
#include "platform/engine/Log.h"
#include "player/UserData.h"

namespace {

// Every stage of every province of the seasons, in order; seasons and provinces the tables lack add none.
std::vector<std::string> StagesOfSeasons(const std::vector<std::string>& seasons) {
    std::vector<std::string> stages;
    for (const std::string& seasonId : seasons) {
        // Records are looked up softly, so a season left out of the tables just shortens the
        // result. A province named by two seasons adds its stages twice, which does not change a
        // search for a stage.
        const GdsSeason* season = OptionalRecord(GdsManager::IdSeasonDictionary, seasonId);
        if (!season) continue;
        for (const std::string& provinceId : season->Provinces)
            if (const GdsProvince* province = OptionalRecord(GdsManager::IdProvinceDictionary, provinceId))
                stages.insert(stages.end(), province->Stages.begin(), province->Stages.end());
    }
    return stages;
}

// The first time stored is fightTimeStart plus CD, so a start of 1000 and a CD of 300 give 1300,
// and the count begins at 0. An entry already held for the item would be overwritten, which is why
// the callers test contains first.
void AddItemLimit(Dict<ItemLimitAndRefreshTime>& limits, const ItemLimit& limit, int64_t fightTimeStart) {
    limits.insert_or_assign(limit.Item,
                            ItemLimitAndRefreshTime{base::WrapAdd(fightTimeStart, int64_t{limit.CD}), 0, limit.CD});
}

template <class T>
const T& At(const std::vector<T>& list, int32_t index, const char* what) {
    // The negative case must be caught before the cast to size_t, which would turn -1 into a huge
    // index. The returned reference points into the list and lives no longer than it does.
    if (index < 0 || index >= static_cast<int32_t>(list.size()))
        throw ArgumentOutOfRangeException(std::string("The special quest has no ") + what + " at this index.", what);
    return list[static_cast<size_t>(index)];
}

// The province schedules of a special season's difficulty.
const std::vector<std::shared_ptr<GdsProvinceSchedule>>& ProvinceSchedules(std::string_view spSeasonId,
                                                                           int32_t difficultyIndex) {
    const GdsSPSeasons& season = RequiredRecord(GdsManager::IdSPSeasonsDictionary, spSeasonId);
    const auto& difficulty = At(season.Schedules, difficultyIndex, "difficulty");
    // The schedules are held by pointer, so an index within range can still find an empty entry;
    // it is reported like an index out of range.
    if (!difficulty)
        throw ArgumentOutOfRangeException("The special quest has no difficulty at this index.", "difficulty");
    return difficulty->ProvinceSchedule;
}

// The result is never null, because an empty entry throws. Code that walks ProvinceSchedules
// itself has to test each entry instead.
const GdsProvinceSchedule& Schedule(std::string_view spSeasonId, int32_t difficultyIndex, int32_t provinceIndex) {
    const auto& schedule = At(ProvinceSchedules(spSeasonId, difficultyIndex), provinceIndex, "province");
    if (!schedule) throw ArgumentOutOfRangeException("The special quest has no province at this index.", "province");
    return *schedule;
}

// The stages of the schedule's special province (the first of its list).
const std::vector<std::string>& ScheduleStages(const GdsProvinceSchedule& schedule) {
    // A schedule with an empty province list throws here. Provinces after the first do not affect
    // the result.
    return RequiredRecord(GdsManager::IdSPProvincesDictionary, At(schedule.Province, 0, "province")).Stages;
}

}  // namespace

// Rebuilds SeasonEvents from the table for the current UpdateTime. ServerSeasonEvents is
// deliberately not cleared along with it: AddSeasonEvent leaves existing server records alone, so
// their item counters survive a rebuild.
void UserData::InitSeasonEvent() {
    SeasonEvents.clear();
    if (!GdsManager::IdSeasonEventDictionary) return;
    for (const auto& [id, record] : *GdsManager::IdSeasonEventDictionary) {
        if (!record) continue;
        if (std::optional<SeasonEvent> event = CheckAndGetSeasonEvent(*record)) AddSeasonEvent(*event);
    }
}

std::optional<SeasonEvent> UserData::CheckAndGetSeasonEvent(const GdsSeasonEvent& record) const {
    // An empty area list means the event runs everywhere. With a list, a kingdom that has no
    // record fails the test, since its area cannot be matched.
    if (!record.OpAreaList.empty()) {
        const GdsKingdom* kingdom = OptionalRecord(GdsManager::IdKingdomSettingDictionary, KingdomId);
        if (!kingdom ||
            std::find(record.OpAreaList.begin(), record.OpAreaList.end(), kingdom->OpArea) == record.OpAreaList.end())
            return std::nullopt;
    }
    EventTimeSchedule window;
    int32_t status = 0;
    // InTime both decides whether the event is kept and fills the window and status stored with
    // it. The status is therefore as of this UpdateTime and is not refreshed until the event is
    // built again.
    if (!record.InTime(UpdateTime, window, status)) return std::nullopt;
    // The stages are flattened once here, so that finding the event of a stage needs no walk
    // through seasons and provinces.
    return SeasonEvent{record.Id, window, static_cast<EventStatus>(status), StagesOfSeasons(record.Seasons)};
}

// Adding the same id twice changes nothing the second time. A new event also gets a server record
// with one counter per limited item, unless such a record already exists.
void UserData::AddSeasonEvent(const SeasonEvent& seasonEvent) {
    if (SeasonEvents.contains(seasonEvent.Id)) return;
    // The record is fetched before anything is stored, so a lookup that throws leaves both
    // dictionaries as they were.
    const GdsSeasonEvent& record = RequiredRecord(GdsManager::IdSeasonEventDictionary, seasonEvent.Id);
    SeasonEvents.insert_or_assign(seasonEvent.Id, seasonEvent);
    if (!ServerSeasonEvents) ServerSeasonEvents.emplace();
    if (ServerSeasonEvents->contains(seasonEvent.Id)) return;
    ServerSeasonEvent server;
    server.Id = seasonEvent.Id;
    // The limits are created even if the event limits no item, so the server record has a
    // dictionary, possibly empty. The reference points into the local record and must not be used
    // after the move at the end.
    Dict<ItemLimitAndRefreshTime>& limits = server.ItemNumRefreshInfo.emplace();
    const int64_t fightTimeStart = seasonEvent.Schedule.FightTimeStart;
    for (const auto& limit : record.ExtraLimit) {
        if (!limit) continue;
        // A design error; the first entry's counter is kept so the event still gets all its counters.
        if (limits.contains(limit->Item)) {
            engine::Log::Warning("The season event " + record.Id + " limits the item " + limit->Item +
                                 " twice; the first limit is kept");
            continue;
        }
        AddItemLimit(limits, *limit, fightTimeStart);
    }
    // Special limits only fill in items the first list did not name. If both lists name an item,
    // the entry of ExtraLimit stays, and no warning is logged.
    for (const auto& limit : record.SpecialExtraLimit)
        if (limit && !limits.contains(limit->Item)) AddItemLimit(limits, *limit, fightTimeStart);
    ServerSeasonEvents->insert_or_assign(server.Id, std::move(server));
}

// Answers with the event in progress whose stage list holds the stage, or nothing. Both fight-cost
// methods rely on it, so the factor and the cost agree on which event applies.
std::optional<std::string> UserData::GetEffectiveSeasonEventIdByStageId(std::string_view stageId) const {
    if (const ::GdsSetting* setting = GdsManager::GdsSetting()) {
        const auto& exceptions = setting->ExceptionStages;
        // A stage listed as an exception is covered only after the player has a record of it whose
        // Defaulted is not None. Stages off the list skip this test.
        if (std::find(exceptions.begin(), exceptions.end(), stageId) != exceptions.end()) {
            const Stage* stage = nullptr;
            if (Stages)
                if (auto it = Stages->find(stageId); it != Stages->end()) stage = &it->second;
            if (!stage || stage->Defaulted == StageStateEnum::None) return std::nullopt;
        }
    }
    // If several events in progress share the stage, the first in the order of SeasonEvents wins.
    for (const auto& [id, event] : SeasonEvents) {
        if (event.Status != EventStatus::InProgressing) continue;
        if (std::find(event.Stages.begin(), event.Stages.end(), stageId) != event.Stages.end()) return id;
    }
    return std::nullopt;
}

float UserData::GetSeasonEventStageEnergyCostReduceRate(std::string_view stageId) const {
    const std::optional<std::string> id = GetEffectiveSeasonEventIdByStageId(stageId);
    if (!id) return 1.0f;
    const GdsSeasonEvent& record = RequiredRecord(GdsManager::IdSeasonEventDictionary, *id);
    // The rate counts ten-thousandths: 2500 gives 1 - 0.25 = 0.75.
    return 1.0f - static_cast<float>(record.FightCostReduceRate) / 10000.0f;
}

int64_t UserData::GetSeasonEventStageEnergyCost(std::string_view stageId, int64_t amount) const {
    const std::optional<std::string> id = GetEffectiveSeasonEventIdByStageId(stageId);
    if (!id) return amount;
    const GdsSeasonEvent& record = RequiredRecord(GdsManager::IdSeasonEventDictionary, *id);
    // Integer arithmetic avoids float rounding in the cost itself. An amount of 5 with a rate of
    // 2500 gives 5 * 7500 = 37500, which is 3 with a remainder of 7500, so the cost is 4.
    const int64_t kept = base::WrapMul(amount, int64_t{10000} - record.FightCostReduceRate);
    // Division truncates towards zero, which is the ceiling for a negative product already.
    return kept / 10000 + (kept % 10000 > 0 ? 1 : 0);
}

// The status is not looked at, so an event held in SeasonEvents counts even if it is not in
// progress.
bool UserData::HaveEffectiveHistorySeasonEvent() const {
    for (const auto& [id, event] : SeasonEvents)
        if (const GdsSeasonEvent* record = OptionalRecord(GdsManager::IdSeasonEventDictionary, id))
            if (record->UsedForHistoryStage) return true;
    return false;
}

bool UserData::GetSpQuestId(int64_t time, std::string& spQuestId) {
    spQuestId.clear();
    if (!GdsManager::IdSPQuestSetsDictionary) return false;
    for (const auto& [id, set] : *GdsManager::IdSPQuestSetsDictionary) {
        // Both ends are exclusive: a window from 100 to 200 covers 101 to 199. The first matching
        // set in table order is taken, and without one the id stays empty.
        if (set && set->StartTime < time && time < set->EndTime) {
            spQuestId = id;
            return true;
        }
    }
    return false;
}

// The tests run in a fixed order: the province's opening time, then the stage's own record, then
// the stage before it. A cleared stage thus still reads as Locked while its province has not
// opened.
PvePlotOpenEnum UserData::GetSpQuestPvePlotOpenEnum(std::string_view spQuestId, std::string_view spSeasonId,
                                                    int32_t difficultyIndex, int32_t provinceIndex,
                                                    std::string_view stageId, int32_t stageIndex) const {
    const GdsSPQuestSets& set = RequiredRecord(GdsManager::IdSPQuestSetsDictionary, spQuestId);
    const GdsProvinceSchedule& schedule = Schedule(spSeasonId, difficultyIndex, provinceIndex);
    // StartLimit is an offset from the start of the quest set. With a start of 1000 and an offset
    // of 500, the province is locked up to and including 1500 and opens at 1501.
    if (base::WrapAdd(schedule.StartLimit, set.StartTime) >= UpdateTime) return PvePlotOpenEnum::Locked;

    const Dict<Stage>* stages = nullptr;
    if (SpQuestDataDic)
        if (auto it = SpQuestDataDic->find(spQuestId); it != SpQuestDataDic->end() && it->second.Stages)
            stages = &*it->second.Stages;
    // A quest without stage data has nothing cleared, so only the very first stage can then be in
    // progress.
    const auto cleared = [stages](std::string_view id) {
        if (!stages) return false;
        auto it = stages->find(id);
        return it != stages->end() && it->second.Defaulted != StageStateEnum::None;
    };
    if (cleared(stageId)) return PvePlotOpenEnum::Complete;

    std::string_view previous;
    // A stage follows the one before it in its province, and the first stage of a province follows
    // the last stage of the province before. The first stage of the first province has no
    // predecessor and is open at once.
    if (stageIndex > 0) {
        previous = At(ScheduleStages(schedule), stageIndex - 1, "stage");
    } else if (provinceIndex == 0) {
        return PvePlotOpenEnum::InProgress;
    } else {
        const std::vector<std::string>& before =
            ScheduleStages(Schedule(spSeasonId, difficultyIndex, provinceIndex - 1));
        // Calling back on an empty vector is undefined, so a preceding province without stages
        // throws instead.
        if (before.empty()) throw ArgumentOutOfRangeException("The special quest has no stage at this index.", "stage");
        previous = before.back();
    }
    return cleared(previous) ? PvePlotOpenEnum::InProgress : PvePlotOpenEnum::Locked;
}

// Returns the last schedule in list order that has opened, using the same strict comparison as the
// Locked test. With a start of 1000, offsets 0, 100 and 200 and an UpdateTime of 1150, the result
// is 1. It is also 0 when none has opened.
int32_t UserData::GetSpQuestUnlockIndex(std::string_view spQuestId, std::string_view spSeasonId,
                                        int32_t difficultyIndex) const {
    const GdsSPQuestSets& set = RequiredRecord(GdsManager::IdSPQuestSetsDictionary, spQuestId);
    const auto& schedules = ProvinceSchedules(spSeasonId, difficultyIndex);
    int32_t index = 0;
    for (size_t i = 0; i < schedules.size(); ++i)
        if (schedules[i] && base::WrapAdd(schedules[i]->StartLimit, set.StartTime) < UpdateTime)
            index = static_cast<int32_t>(i);
    return index;
}

int32_t UserData::GetCurrentStagePageIndex(std::string_view spQuestId, std::string_view spSeasonId,
                                           int32_t difficultyIndex, int32_t fallbackIndex) const {
    const auto& schedules = ProvinceSchedules(spSeasonId, difficultyIndex);
    int32_t index = fallbackIndex;
    for (size_t p = 0; p < schedules.size(); ++p) {
        if (!schedules[p]) continue;
        const std::vector<std::string>& stages = ScheduleStages(*schedules[p]);
        for (size_t s = 0; s < stages.size(); ++s) {
            if (GetSpQuestPvePlotOpenEnum(spQuestId, spSeasonId, difficultyIndex, static_cast<int32_t>(p), stages[s],
                                          static_cast<int32_t>(s)) == PvePlotOpenEnum::InProgress) {
                index = static_cast<int32_t>(p);
                // This leaves only the stage loop. The provinces after it are still examined, so
                // the last province with a stage in progress decides the page, and the fallback
                // remains if there is none.
                break;
            }
        }
    }
    return index;
}
