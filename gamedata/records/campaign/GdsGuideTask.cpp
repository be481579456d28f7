/*
 * Builds the newbie-guide records from their JSON rows: the base constructor takes the row first,
 * then the body fills each field by key.
 */
#include "gamedata/records/campaign/GdsGuideTask.h"

#include "gamedata/store/JsonRows.h"

using Json = nlohmann::ordered_json;

GdsGuideTask::GdsGuideTask(const Json& row) : GdsAbstractBase(row) {
    // Set for every JSON row, even without a cost; only a default-constructed record starts with a
    // null pointer.
    UnlockCost = std::make_shared<Cost>(json_rows::ValueOrNull(row, "unlock_cost"));
    DisplayName = json_rows::Text(row, "display_name");
    TaskChapter = json_rows::TextEntries(row, "task_chapter");
}

GdsGuideTaskChapter::GdsGuideTaskChapter(const Json& row) : GdsAbstractBase(row) {
    DisplayName = json_rows::Text(row, "display_name");
    Banner = json_rows::Text(row, "banner");
    Rewards = std::make_shared<Yield>(json_rows::ValueOrNull(row, "rewards"));
    Tasks = json_rows::TextEntries(row, "tasks");
    Detail = json_rows::Text(row, "detail");
}
