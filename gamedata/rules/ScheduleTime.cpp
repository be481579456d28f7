#include "gamedata/rules/ScheduleTime.h"

#include "gamedata/store/GdsAbstractBase.h"

ScheduleTime::ScheduleTime(const nlohmann::ordered_json& row) {
    ViewStartTime = GdsAbstractBase::Require(row, "view_time_start").get<int64_t>();
    ViewEndTime = GdsAbstractBase::Require(row, "view_time_end").get<int64_t>();
    FightStartTime = GdsAbstractBase::Require(row, "fight_time_start").get<int64_t>();
    FightEndTime = GdsAbstractBase::Require(row, "fight_time_end").get<int64_t>();
}
