#pragma once
// A window of four server times in the stored order view start, view end, fight start, fight end (unlike
// EventTimeSchedule, whose order is view start, fight start, fight end, view end).

#include <cstdint>

#include <nlohmann/json.hpp>

#include "gamedata/readers/RecordLayout.h"

class ScheduleTime {
public:
    ScheduleTime() = default;
    // "view_time_start", "view_time_end", "fight_time_start", "fight_time_end".
    explicit ScheduleTime(const nlohmann::ordered_json& row);

    int64_t ViewStartTime = 0;   // 0
    int64_t ViewEndTime = 0;     // 1
    int64_t FightStartTime = 0;  // 2
    int64_t FightEndTime = 0;    // 3
};

template <>
struct RecordLayout<ScheduleTime> {
    using S = ScheduleTime;
    using Fields = FieldList<Field<0, &S::ViewStartTime>, Field<1, &S::ViewEndTime>, Field<2, &S::FightStartTime>,
                             Field<3, &S::FightEndTime>>;
};
