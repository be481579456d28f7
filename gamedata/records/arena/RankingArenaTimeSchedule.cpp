/*
 * Reads one season's times and rule ids from JSON, and picks the current or next season from a
 * list by scanning from the front.
 */
#include "gamedata/records/arena/RankingArenaTimeSchedule.h"

#include "gamedata/store/JsonRows.h"

using json_rows::Int64;
using json_rows::Text;

RankingArenaTimeSchedule::RankingArenaTimeSchedule(const nlohmann::ordered_json& object)
    : ViewTimeStart(Int64(object, "view_time_start")),
      FightTimeStart(Int64(object, "fight_time_start")),
      FightTimeEnd(Int64(object, "fight_time_end")),
      ViewTimeEnd(Int64(object, "view_time_end")),
      SpecialRuleId(Text(object, "special_rule")),
      FormationSetting(Text(object, "formation_setting")) {}

std::shared_ptr<RankingArenaTimeSchedule> RankingArenaTimeSchedule::GetNearestSchedule(
    const std::vector<std::shared_ptr<RankingArenaTimeSchedule>>& schedules, int64_t time, int32_t& seasonIndex,
    int64_t& nextScheduleStartTime) {
    nextScheduleStartTime = 0;
    for (size_t i = 0; i < schedules.size(); ++i) {
        const auto& schedule = schedules[i];
        // A season is already over at ViewTimeEnd itself. With windows 100-200 and 300-400, time
        // 150 gives index 0 and next start 300, and time 200 gives index 1 and next start 0. The
        // list must be in time order, because the first match wins.
        if (!schedule || schedule->ViewTimeEnd <= time) continue;
        seasonIndex = static_cast<int32_t>(i);
        if (i + 1 < schedules.size() && schedules[i + 1]) nextScheduleStartTime = schedules[i + 1]->ViewTimeStart;
        return schedule;
    }
    seasonIndex = -1;
    return nullptr;
}
