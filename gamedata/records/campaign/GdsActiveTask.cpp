/*
 * Fills a task set and its level brackets from JSON, with nested objects building themselves from
 * their own part of the row.
 */
#include "gamedata/records/campaign/GdsActiveTask.h"

#include "gamedata/store/JsonRows.h"

using Json = nlohmann::ordered_json;

LevelActiveMission::LevelActiveMission(const Json& object)
    : LevelMin(json_rows::Int32(object, "level_min")),
      LevelMax(json_rows::Int32(object, "level_max")),
      MissionList(GdsAbstractBase::GetDataFromArray<std::string>(object, "mission_list")) {}

GdsActiveTask::GdsActiveTask(const Json& row) : GdsAbstractBase(row) {
    DisplayName = json_rows::Text(row, "display_name");
    Description = json_rows::Text(row, "description");
    UnlockCost = std::make_shared<Cost>(json_rows::ValueOrNull(row, "unlock_cost"));
    MissionList = json_rows::ObjectEntries<LevelActiveMission>(row, "mission_list");
    // The key is required, even if its list is empty. Steps are stored in row order and are not
    // sorted here.
    for (const auto& step : Require(row, "multiple_final_rewards"))
        MultipleFinalRewards.push_back(std::make_shared<ScheduledTaskPrizeData>(step));
}
