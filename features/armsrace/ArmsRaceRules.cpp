/*
 * Works out what the arms-race screens show from a race's design record and the player's record of
 * it. Design and PlayerRecord find the two by race id, and the other functions compute from what
 * they are given, so they also accept the null that PlayerRecord may return where they take a
 * record. Nothing here keeps state or changes a record, and the returned pointers own nothing.
 */
#include "features/armsrace/ArmsRaceRules.h"

#include "gamedata/records/events/GdsArmsRace.h"
#include "gamedata/rules/DesignValueRecords.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"

namespace arms_race {

ScheduledTaskStatus LevelState(const ArmsRaceData* record, int32_t index) {
    if (!record || !record->MultiRewardsDic) return ScheduledTaskStatus::Unaccepted;
    // Levels are keyed by their index written as text: index 3 looks up "3".
    const ScheduledTaskStatus* state = record->MultiRewardsDic->get(std::to_string(index));
    return state ? *state : ScheduledTaskStatus::Unaccepted;
}

bool AllCollected(const ArmsRaceData* record, size_t levels) {
    // A missing entry reads as Unaccepted, so one unlisted level is enough for false.
    for (size_t i = 0; i < levels; ++i)
        if (LevelState(record, static_cast<int32_t>(i)) != ScheduledTaskStatus::Collected) return false;
    return true;
}

const ScheduleTime* ShownWindow(const GdsArmsRace& design, int64_t now) {
    if (!design.TimeSchedules || design.TimeSchedules->ScheduleTimeList.empty()) return nullptr;
    const auto& windows = design.TimeSchedules->ScheduleTimeList;
    int32_t index = 0;
    GdsArmsRace::InTimeLimits(now, index, windows);
    // The list is known not to be empty here, so window 0 exists as the fallback for an index
    // outside it.
    if (index < 0 || static_cast<size_t>(index) >= windows.size()) index = 0;
    return windows[static_cast<size_t>(index)].get();
}

const ChallengeRankingReward* RankingRewardRow(const std::vector<std::shared_ptr<ChallengeRankingReward>>& rows,
                                               int32_t ranking) {
    if (rows.empty()) return nullptr;
    // Widened before adding, so the largest int32_t cannot overflow. Ranking 4 gives rank 5, which
    // a row from 3 to 10 matches as 3 < 5 <= 10; ranking -1 gives rank 0 and goes straight to the
    // last row.
    const int64_t rank = static_cast<int64_t>(ranking) + 1;
    if (rank >= 1)
        for (const auto& row : rows)
            if (row && row->RankingBegin < rank && rank <= row->RankingEnd) return row.get();
    return rows.back().get();
}

// With thresholds 100, 300, 600 a score of 200 has passed one level and half of the next: (0.5 +
// 1) / 3 = 0.5. A score of 900 gives 1, or with lastLevelWhenFull (2 + 2) / 3, about 1.33.
std::optional<float> ProgressValue(float score, const std::vector<int32_t>& thresholds, bool lastLevelWhenFull) {
    const size_t n = thresholds.size();
    if (n == 0) return std::nullopt;
    size_t index = 0;
    while (index < n && static_cast<float>(thresholds[index]) <= score) ++index;
    if (index == n) {
        if (!lastLevelWhenFull) return 1.0f;
        index = n - 1;
    }
    const double levels = static_cast<double>(n);
    // The first level is measured from zero: 50 of 100 with three levels gives about 0.17. A first
    // threshold of zero or less would spoil the division.
    if (index == 0)
        return thresholds[0] > 0 ? static_cast<float>(score / static_cast<double>(thresholds[0]) / levels) : 0.0f;
    const double below = thresholds[index - 1];
    const double span = static_cast<double>(thresholds[index]) - below;
    // Equal thresholds leave a level no span: it counts as reached.
    const double within = span > 0 ? (score - below) / span : 1.0;
    return static_cast<float>((within + static_cast<double>(index)) / levels);
}

const GdsArmsRace* Design(const std::string& armsRaceId) {
    return armsRaceId.empty() ? nullptr : OptionalRecord(GdsManager::IdArmsRaceDictionary, armsRaceId);
}

const ArmsRaceData* PlayerRecord(const std::string& armsRaceId) {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user || !user->ArmsRaceDataDic) return nullptr;
    return user->ArmsRaceDataDic->get(armsRaceId);
}

}  // namespace arms_race
