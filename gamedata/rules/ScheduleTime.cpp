#include "gamedata/rules/ScheduleTime.h"

#include "gamedata/store/GdsRow.h"

// A missing time gives 0; the token itself must be an object.
ScheduleTime::ScheduleTime(const nlohmann::ordered_json& row) {
    ViewStartTime = GdsRow::Int64(row, "view_time_start");
    ViewEndTime = GdsRow::Int64(row, "view_time_end");
    FightStartTime = GdsRow::Int64(row, "fight_time_start");
    FightEndTime = GdsRow::Int64(row, "fight_time_end");
}
