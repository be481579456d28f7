#include "gamedata/records/campaign/GdsGuideTask.h"

#include "gamedata/records/campaign/CampaignJson.h"
#include "gamedata/records/events/EntryLists.h"

using Json = nlohmann::ordered_json;

GdsGuideTask::GdsGuideTask(const Json& row) : GdsAbstractBase(row) {
    UnlockCost = std::make_shared<Cost>(entry_lists::ValueOrNull(row, "unlock_cost"));
    DisplayName = campaign_json::Text(row, "display_name");
    TaskChapter = entry_lists::TextEntries(row, "task_chapter");
}

GdsGuideTaskChapter::GdsGuideTaskChapter(const Json& row) : GdsAbstractBase(row) {
    DisplayName = campaign_json::Text(row, "display_name");
    Banner = campaign_json::Text(row, "banner");
    Rewards = std::make_shared<Yield>(entry_lists::ValueOrNull(row, "rewards"));
    Tasks = entry_lists::TextEntries(row, "tasks");
    Detail = campaign_json::Text(row, "detail");
}
