#pragma once
// The periods of a timed challenge, each a view and a fight window; held by arms races and event towers.

#include <cstdint>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/readers/RecordLayout.h"
#include "gamedata/rules/ScheduleTime.h"

class ChallengeTimeSchedule {
public:
    ChallengeTimeSchedule() = default;
    // One window per element of the array, in order.
    explicit ChallengeTimeSchedule(const nlohmann::ordered_json& array);

    std::vector<std::shared_ptr<ScheduleTime>> ScheduleTimeList;  // 0

    // The first period whose fight window holds the time, both ends excluded: true and its index. Otherwise
    // false and index 0.
    bool InTimeLimits(int64_t currentTime, int32_t& index) const;
};

template <>
struct RecordLayout<ChallengeTimeSchedule> {
    using Fields = FieldList<Field<0, &ChallengeTimeSchedule::ScheduleTimeList>>;
};
