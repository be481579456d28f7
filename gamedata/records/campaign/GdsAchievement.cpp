/*
 * Builds an achievement from its JSON row: the cost is set only from an array and the keys only
 * from an object, while the trigger event object is created in every case.
 */
#include "gamedata/records/campaign/GdsAchievement.h"

#include "gamedata/store/JsonRows.h"

using Json = nlohmann::ordered_json;

GdsAchievement::GdsAchievement(const Json& row) : GdsAbstractBase(row) {
    const Json& cost = json_rows::ValueOrNull(row, "achieve_cost");
    if (cost.is_array()) AchieveCost = std::make_shared<Cost>(cost);
    const Json& keys = json_rows::ValueOrNull(row, "achievement_keys");
    if (keys.is_object()) AchievementKeys = GetDataFromObject<std::string>(row, "achievement_keys");
    TriggerEvent = std::make_shared<PlayerTriggerEvent>(json_rows::ValueOrNull(row, "trigger_items"));
}
