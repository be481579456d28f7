// Quest sets: the timing of their provinces, the trial of legends in force, the completion and finish tests;
// and the daily quest set in force with its week, refreshed from the server.

#include <algorithm>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "base/Wrapping.h"
#include "foundation/Utility.h"
#include "gamedata/records/campaign/GdsProvince.h"
#include "gamedata/records/campaign/GdsQuestSet.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/store/RequiredRecord.h"
#include "platform/engine/Log.h"
#include "player/PlayerCommands.h"
#include "player/UserData.h"

namespace {

constexpr int64_t SecondsPerDay = 86400;
// The daily quests rotate through five elements, one a week, so CurrElementIndex runs from 0 to 4
// for week counts from 1 up.
constexpr int32_t ElementCycleWeeks = 5;
// The entry of "cycle_refresh_time" that holds the next weekly refresh.
constexpr std::string_view WeekCycleKey = "1";

// An empty id is treated as not found. The pointer leads into the dictionary and must not be kept
// past the removal of the entry.
const PlayerQuestSet* FindSet(const std::optional<Dict<PlayerQuestSet>>& sets, std::string_view id) {
    if (id.empty() || !sets) return nullptr;
    auto it = sets->find(id);
    return it == sets->end() ? nullptr : &it->second;
}

// The ceiling of the exact quotient for a positive divisor: 1.5 counts as 2, -1.5 as -1.
int64_t CeilDiv(int64_t dividend, int64_t divisor) { return dividend / divisor + (dividend % divisor > 0 ? 1 : 0); }

// The province at index of the set's easy list; the index must lie in the list.
const GdsProvince& EasyProvince(const GdsQuestSet& design, int32_t index) {
    return RequiredRecord(GdsManager::IdProvinceDictionary, design.EasyQuestList.at(static_cast<size_t>(index)));
}

// Provinces run one after another with the interval between them. With a start of 1000, an
// interval of 100 and durations of 500 and 300, province 0 starts at 1000, province 1 at 1600, and
// index 2, past the list, gives 2000.
int64_t StartOf(const GdsQuestSet& design, int32_t provinceIndex) {
    int64_t start = design.StartTime;
    // Indexes past the list name no province and add nothing.
    const int32_t count = std::min(provinceIndex, static_cast<int32_t>(design.EasyQuestList.size()));
    for (int32_t i = 0; i < count; ++i)
        start = base::WrapAdd(start, base::WrapAdd(design.Interval, int64_t{EasyProvince(design, i).DurationTime}));
    return start;
}

// The lower bound matters because callers cast the index to an unsigned type or use it directly as
// a subscript.
bool InEasyList(const GdsQuestSet& design, int32_t index) {
    return index >= 0 && index < static_cast<int32_t>(design.EasyQuestList.size());
}

}  // namespace

// Without a current province (an index outside the easy list) there is no story line.
std::string PlayerQuestSet::GetBeginDramaId() const {
    const GdsQuestSet& design = RequiredRecord(GdsManager::IdQuestSetDictionary, Id);
    return InEasyList(design, ProvinceIndex) ? EasyProvince(design, ProvinceIndex).StartDialogue : std::string();
}

std::string PlayerQuestSet::GetEndDramaId() const {
    const GdsQuestSet& design = RequiredRecord(GdsManager::IdQuestSetDictionary, Id);
    return InEasyList(design, ProvinceIndex) ? EasyProvince(design, ProvinceIndex).EndDialogue : std::string();
}

// Stores a copy and replaces a set with the same id; the caller keeps its own object, and null is
// ignored.
void UserData::AddQuestSet(const PlayerQuestSet* questSet) {
    if (!questSet) return;
    if (!QuestSets) QuestSets.emplace();
    QuestSets->insert_or_assign(questSet->Id, *questSet);
}

void UserData::RemoveQuestSet(std::string_view questSetId) {
    if (questSetId.empty() || !QuestSets) return;
    QuestSets->erase(std::string(questSetId));
}

// This is the start of the current province, not of the whole set. A set the player does not hold
// gives 0.
int64_t UserData::GetQuestSetStartTime(std::string_view questSetId) const {
    const PlayerQuestSet* set = FindSet(QuestSets, questSetId);
    if (!set) return 0;
    return StartOf(RequiredRecord(GdsManager::IdQuestSetDictionary, questSetId), set->ProvinceIndex);
}

int64_t UserData::GetQuestProvinceEndTime(std::string_view questSetId) const {
    const PlayerQuestSet* set = FindSet(QuestSets, questSetId);
    if (!set) return 0;
    const GdsQuestSet& design = RequiredRecord(GdsManager::IdQuestSetDictionary, questSetId);
    // A set without a current province has no end.
    if (!InEasyList(design, set->ProvinceIndex)) return 0;
    // The interval after a province is not part of it: a second province that starts at 1600 and
    // lasts 300 ends at 1900.
    return base::WrapAdd(StartOf(design, set->ProvinceIndex),
                         int64_t{EasyProvince(design, set->ProvinceIndex).DurationTime});
}

// Only collects the commands for the caller to run, so QuestSets is not changed under the walk.
void UserData::ProcessQuestCompleteCommands(int64_t time, CommandList& commands) {
    if (!QuestSets) return;
    for (const auto& [id, set] : *QuestSets) {
        const GdsQuestSet* design = OptionalRecord(GdsManager::IdQuestSetDictionary, id);
        if (!design || !InEasyList(*design, set.ProvinceIndex)) continue;
        // A province the design data lacks has no end to reach.
        const GdsProvince* province = OptionalRecord(GdsManager::IdProvinceDictionary,
                                                     design->EasyQuestList[static_cast<size_t>(set.ProvinceIndex)]);
        if (!province) continue;
        // The province completes in the second of its end; after that each call adds the command
        // again while the set stays at this province.
        if (time < base::WrapAdd(GetQuestSetStartTime(id), int64_t{province->DurationTime})) continue;
        if (auto command = BuildPlayerCommand<int64_t, std::shared_ptr<Data>, std::string>("quest_complete", time,
                                                                                           SharedSelf(), id))
            commands.push_back(std::move(command));
    }
}

// A start time of 0 is read as no such set, so 0 means there is nothing to wait for.
int64_t UserData::GetNextQuestTime(std::string_view questSetId) const {
    if (questSetId.empty() || GetQuestSetStartTime(questSetId) == 0) return 0;
    return GetQuestProvinceEndTime(questSetId);
}

// Finds the trial in force and its time span. The walk stops at the first set of this type whose
// current province has a record.
void UserData::InitQuestSetData() {
    ToLQuestId.reset();
    EasyToLTeamId = "0";
    HardToLTeamId = "1";
    if (!QuestSets) return;
    for (const auto& [id, set] : *QuestSets) {
        const GdsQuestSet* design = OptionalRecord(GdsManager::IdQuestSetDictionary, id);
        if (!design || design->QuestType != QuestType::TavernOfLegend) continue;
        // The id and start are stored before the province is looked up, so a set past its last
        // province still leaves them behind if no later set replaces them.
        ToLQuestId = id;
        ToLStartTime = StartOf(*design, set.ProvinceIndex);
        if (!InEasyList(*design, set.ProvinceIndex)) continue;
        const GdsProvince* province =
            OptionalRecord(GdsManager::IdProvinceDictionary, design->EasyQuestList[set.ProvinceIndex]);
        if (!province) continue;
        ToLEndTime = base::WrapAdd(ToLStartTime, int64_t{province->DurationTime});
        // The stored index may lag behind the clock. When the current province is over, the times
        // move on to the next one, but the player's ProvinceIndex is left as it is.
        if (ToLEndTime < UpdateTime) {
            // After the last province there is nothing to move on to, so no trial is in force.
            if (!InEasyList(*design, set.ProvinceIndex + 1)) {
                ToLQuestId.reset();
                ToLStartTime = 0;
                ToLEndTime = 0;
                return;
            }
            // The new start is built from the old end, so it must be set before ToLEndTime is
            // overwritten. An end of 1500 and an interval of 100 give 1600, the same as StartOf
            // for the next index.
            ToLStartTime = base::WrapAdd(ToLEndTime, design->Interval);
            ToLEndTime =
                base::WrapAdd(ToLStartTime, int64_t{EasyProvince(*design, set.ProvinceIndex + 1).DurationTime});
        }
        return;
    }
}

// Tests the current province at one difficulty; a value other than Hard or Normal uses the easy
// list. The index has to lie in the easy list for every difficulty, as that list sets the timing.
bool UserData::CheckQuestSetComplete(std::string_view questSetId, QuestProvinceEnum difficulty) const {
    const PlayerQuestSet* set = FindSet(QuestSets, questSetId);
    if (!set) return false;
    const GdsQuestSet* design = OptionalRecord(GdsManager::IdQuestSetDictionary, questSetId);
    if (!design || !InEasyList(*design, set->ProvinceIndex)) return false;
    const std::vector<std::string>* provinces = &design->EasyQuestList;
    const std::optional<Dict<Stage>>* stages = &set->EasyStages;
    if (difficulty == QuestProvinceEnum::Hard) {
        provinces = design->HardQuestList ? &*design->HardQuestList : nullptr;
        stages = &set->HardStages;
    } else if (difficulty == QuestProvinceEnum::Normal) {
        provinces = design->NormalQuestList ? &*design->NormalQuestList : nullptr;
        stages = &set->NormalStages;
    }
    // A difficulty list shorter than the easy one has no province here.
    if (!provinces || set->ProvinceIndex >= static_cast<int32_t>(provinces->size())) return false;
    const GdsProvince& province = RequiredRecord(GdsManager::IdProvinceDictionary, (*provinces)[set->ProvinceIndex]);
    // A province without stages is complete at once. The test also has to come before the reading
    // of the last stage below.
    if (province.Stages.empty()) return true;
    const size_t held = *stages ? (*stages)->size() : 0;
    // Having at least as many stages as the province, which has one or more, also proves that the
    // dictionary exists, so the lookup below can dereference it. After that only the last stage's
    // state decides.
    if (held < province.Stages.size()) return false;
    auto last = (*stages)->find(province.Stages.back());
    return last != (*stages)->end() && last->second.Defaulted != StageStateEnum::None;
}

// An index outside the list means that all provinces are done, so the set is finished, while an
// unknown set or design gives false. Otherwise the server clock decides: a province that starts at
// 1600 and lasts 300 is finished from 1900 on.
bool UserData::CheckQuestSetIsFinish(std::string_view questSetId) const {
    const PlayerQuestSet* set = FindSet(QuestSets, questSetId);
    if (!set) return false;
    const GdsQuestSet* design = OptionalRecord(GdsManager::IdQuestSetDictionary, questSetId);
    if (!design) return false;
    if (!InEasyList(*design, set->ProvinceIndex)) return true;
    const int64_t elapsed =
        base::WrapSub(Foundation::Utility::GetServerTimeStamp(), StartOf(*design, set->ProvinceIndex));
    return elapsed >= EasyProvince(*design, set->ProvinceIndex).DurationTime;
}

int32_t UserData::GetQuestRedPointNum() const {
    int32_t count = 0;
    if (QuestSets)
        for (const auto& [id, set] : *QuestSets)
            if (set.IsNew) ++count;
    return count;
}

// Selects the daily set in force and rebuilds everything derived from it. The old pointers are
// dropped first, since they may refer to a record that was replaced or a set that is over.
void UserData::InitQuestSetDailyData() {
    HasDailyQuest = false;
    DailyQuestRefreshing = false;
    CurrPlayerQuestSetDaily = nullptr;
    CurrGdsQuestSetDaily = nullptr;
    if (!QuestSetsDaily) return;
    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    // The first set whose period holds the present wins, with the start included and the end
    // excluded.
    for (auto& [id, daily] : *QuestSetsDaily) {
        const GdsQuestSetDaily* design = OptionalRecord(GdsManager::IdQuestSetDailyDictionary, id);
        if (!design || now < design->StartTime || now >= design->EndTime) continue;
        // This points into QuestSetsDaily, so code that replaces or removes daily sets has to run
        // this method again, as RefreshQuestSetDailyData does.
        CurrPlayerQuestSetDaily = &daily;
        CurrGdsQuestSetDaily = design;
        HasDailyQuest = true;
        break;
    }
    if (!HasDailyQuest) return;

    // The weekday follows only from the distance to the next weekly refresh, which fixes the day boundary.
    int64_t weeklyRefresh = 0;
    bool hasWeeklyRefresh = false;
    if (CyclePackagesRefreshTime)
        if (auto it = CyclePackagesRefreshTime->find(WeekCycleKey); it != CyclePackagesRefreshTime->end()) {
            weeklyRefresh = it->second;
            hasWeeklyRefresh = true;
        }
    if (!hasWeeklyRefresh)
        engine::Log::Error(
            "daily quests: no weekly refresh time (\"cycle_refresh_time\" \"1\"); the week counts from 0");
    // Both divisions round up, so a part of a week counts as a week. A refresh 14 days after the
    // set's start gives week 2 and element index 1; in week 6 the index is back at 0.
    const int64_t daysSinceStart =
        CeilDiv(base::WrapSub(weeklyRefresh, CurrGdsQuestSetDaily->StartTime), SecondsPerDay);
    DailyQuestOpenWeeks = static_cast<int32_t>(CeilDiv(daysSinceStart, 7));
    CurrElementIndex = (DailyQuestOpenWeeks - 1) % ElementCycleWeeks;
    // The days are counted back from the refresh. With 6.5 days to go daysLeft is 7, g is 6 and
    // the week value is 0; with 3.2 days to go it is 4, then 3, then 3. On the last day g is 0,
    // which gives Weekends, and so does a refresh time already passed.
    const int64_t daysLeft = CeilDiv(base::WrapSub(weeklyRefresh, now), SecondsPerDay);
    const int64_t g = (daysLeft - 1) % 7;
    CurrWeekEnum = g <= 0 ? WeekEnum::Weekends : static_cast<WeekEnum>(6 - g);

    WeekProvinces.clear();
    WeekRewardIcons.clear();
    // Each entry gets its place in both lists even when it has no provinces, because
    // GetWeekProvinces and GetWeekRewardIcons use the week type as the index.
    for (const DailyQuest& entry : CurrGdsQuestSetDaily->DailyQuestList) {
        std::vector<const GdsProvince*>& provinces = WeekProvinces.emplace_back();
        std::vector<std::string>& icons = WeekRewardIcons.emplace_back();
        if (entry.ProvincesList.empty()) continue;
        // The element index is folded into the groups the entry has: with 3 groups, index 4 picks
        // group 1.
        const int32_t groups = static_cast<int32_t>(entry.ProvincesList.size());
        // A negative element index (a set that starts after the refresh) still picks a group of the list.
        const int32_t group = ((CurrElementIndex % groups) + groups) % groups;
        for (const std::string& provinceId : entry.ProvincesList[group]) {
            // A province the table lacks is left out of the week, not a failed load.
            const GdsProvince* province = OptionalRecord(GdsManager::IdProvinceDictionary, provinceId);
            if (!province) {
                engine::Log::Error("daily quest set " + CurrGdsQuestSetDaily->Id + ": no province " + provinceId);
                continue;
            }
            provinces.push_back(province);
            // The icons of all the provinces go into one flat list, so an icon's position does not
            // tell which province it belongs to.
            icons.insert(icons.end(), province->DailyQuestIconPaths.begin(), province->DailyQuestIconPaths.end());
        }
    }
}

// Stores the new record and selects the set again. The rebuild also clears DailyQuestRefreshing,
// which lets CheckDailyQuestRefresh send the next request.
void UserData::RefreshQuestSetDailyData(const PlayerQuestSetDaily& daily) {
    if (!QuestSetsDaily) QuestSetsDaily.emplace();
    QuestSetsDaily->insert_or_assign(daily.Id, daily);
    InitQuestSetDailyData();
}

void UserData::SetForceRefreshDailyQuest() {
    // A wish that comes while a refresh is under way is dropped, not kept for later.
    if (!DailyQuestRefreshing) ForceRefreshDailyQuest = true;
}

void UserData::CheckDailyQuestRefresh(int64_t time) {
    if (DailyQuestRefreshing || !CurrPlayerQuestSetDaily) return;
    // Without a forced refresh the request waits until the time has passed: with NextRefreshTime
    // 1000 it goes out from 1001.
    if (!ForceRefreshDailyQuest && CurrPlayerQuestSetDaily->NextRefreshTime >= time) return;
    std::shared_ptr<UserData> self = weak_from_this().lock();
    if (!self) return;
    // Both flags are set before the command. If its reply arrives within the call,
    // InitQuestSetDailyData clears the mark, and setting it afterwards would block every later
    // refresh.
    DailyQuestRefreshing = true;
    ForceRefreshDailyQuest = false;
    ExecutePlayerCommand<int64_t, std::shared_ptr<Data>>("get_daily_quest_set_info", time, self);
}

// The reference stays usable only until InitQuestSetDailyData rebuilds the lists.
const std::vector<const GdsProvince*>& UserData::GetWeekProvinces(WeekEnum weekType) const {
    // A negative value turns into a very large index, so the one comparison below rejects it too.
    const auto index = static_cast<size_t>(weekType);
    if (index >= WeekProvinces.size())
        throw ArgumentOutOfRangeException("The daily set in force has no entry for this week type.", "weekType");
    return WeekProvinces[index];
}

// Follows the same indexing as GetWeekProvinces, and its reference also ends with the next
// rebuild.
const std::vector<std::string>& UserData::GetWeekRewardIcons(WeekEnum weekType) const {
    const auto index = static_cast<size_t>(weekType);
    if (index >= WeekRewardIcons.size())
        throw ArgumentOutOfRangeException("The daily set in force has no entry for this week type.", "weekType");
    return WeekRewardIcons[index];
}
