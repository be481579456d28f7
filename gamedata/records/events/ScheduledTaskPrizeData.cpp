/*
 * Reads one reward step of a point ladder from its JSON token.
 */
#include "gamedata/records/events/ScheduledTaskPrizeData.h"

#include "gamedata/store/JsonRows.h"

ScheduledTaskPrizeData::ScheduledTaskPrizeData(const nlohmann::ordered_json& token) {
    // Award stays null on this path, whereas an object without "rewards" gets a Yield built from
    // JSON null.
    if (!token.is_object()) return;
    NeedNumber = json_rows::Int32(token, "required_points");
    const auto* rewards = json_rows::Find(token, "rewards");
    Award = std::make_shared<Yield>(rewards ? *rewards : nlohmann::ordered_json());
}
