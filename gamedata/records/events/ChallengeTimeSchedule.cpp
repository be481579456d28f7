/*
 * Loads the challenge windows into shared records and searches them for the first whose fight time
 * is running.
 */
#include "gamedata/records/events/ChallengeTimeSchedule.h"

#include "gamedata/store/JsonRowKinds.h"

ChallengeTimeSchedule::ChallengeTimeSchedule(const nlohmann::ordered_json& array) {
    ScheduleTimeList.reserve(json_rows::ArrayOf(array, "the schedule windows").size());
    for (const auto& window : array) ScheduleTimeList.push_back(std::make_shared<ScheduleTime>(window));
}

bool ChallengeTimeSchedule::InTimeLimits(int64_t currentTime, int32_t& index) const {
    for (size_t i = 0; i < ScheduleTimeList.size(); ++i) {
        const auto& window = ScheduleTimeList[i];
        // With a fight window of 100 to 200, times 101 to 199 match; a null entry is skipped but
        // still counts towards the index.
        if (window && window->FightStartTime < currentTime && currentTime < window->FightEndTime) {
            index = static_cast<int32_t>(i);
            return true;
        }
    }
    index = 0;
    return false;
}
