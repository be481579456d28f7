#pragma once
// One season of the ranked arena or the tournament: the view window holds the fight window; the results are
// shown from the fight end to the view end.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/readers/RecordLayout.h"

class RankingArenaTimeSchedule {
public:
    // Also built field by field by screens that make windows of their own.
    RankingArenaTimeSchedule() = default;
    // "view_time_start", "fight_time_start", "fight_time_end", "view_time_end", "special_rule",
    // "formation_setting".
    explicit RankingArenaTimeSchedule(const nlohmann::ordered_json& object);

    int64_t ViewTimeStart = 0;     // 0
    int64_t FightTimeStart = 0;    // 1
    int64_t FightTimeEnd = 0;      // 2
    int64_t ViewTimeEnd = 0;       // 3
    std::string SpecialRuleId;     // 4
    std::string FormationSetting;  // 5: the season's defender formation record; empty for none

    // ViewTimeStart < time < ViewTimeEnd.
    bool InRange(int64_t time) const { return ViewTimeStart < time && time < ViewTimeEnd; }

    // The first season whose view window has not ended at the time (ViewTimeEnd > time), begun or not, with
    // its index and the view start of the season after it (0 for the last). Null, -1 and 0 when every
    // season is over.
    static std::shared_ptr<RankingArenaTimeSchedule> GetNearestSchedule(
        const std::vector<std::shared_ptr<RankingArenaTimeSchedule>>& schedules, int64_t time, int32_t& seasonIndex,
        int64_t& nextScheduleStartTime);
};

template <>
struct RecordLayout<RankingArenaTimeSchedule> {
    using R = RankingArenaTimeSchedule;
    using Fields = FieldList<Field<0, &R::ViewTimeStart>, Field<1, &R::FightTimeStart>, Field<2, &R::FightTimeEnd>,
                             Field<3, &R::ViewTimeEnd>, Field<4, &R::SpecialRuleId>, Field<5, &R::FormationSetting>>;
};
