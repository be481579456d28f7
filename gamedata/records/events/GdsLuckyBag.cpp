/*
 * Copies a lucky-bag row into a record in one pass. A record built here has its three costs
 * allocated, whereas a default-constructed one holds null pointers until something fills them.
 */
#include "gamedata/records/events/GdsLuckyBag.h"

#include "gamedata/store/GdsRow.h"
#include "gamedata/store/JsonRows.h"

using Json = nlohmann::ordered_json;
using GdsRow::Int64;

GdsLuckyBag::GdsLuckyBag(const Json& row) : GdsAbstractBase(row) {
    UnlockCost = std::make_shared<Cost>(GdsRow::Value(row, "unlock_cost"));
    ResignCost = std::make_shared<Cost>(GdsRow::Value(row, "resign_cost"));
    DirectRefreshCost = std::make_shared<Cost>(GdsRow::Value(row, "directrefresh_cost"));
    ChallengeTimeSchedule = EventTimeSchedule(GdsRow::Object(row, "time_schedule"));
    DisplayName = GdsRow::Text(row, "display_name");
    TabIcon = GdsRow::Text(row, "tab_icon");
    EntryTemplate = GdsRow::Text(row, "entry_prefab");
    StyleTemplate = GdsRow::Text(row, "style_prefab");
    PopupTemplate = GdsRow::Text(row, "popup_prefab");
    RefreshDuration = Int64(row, "refresh_duration");
    DirectRefreshDuration = Int64(row, "directrefresh_duration");
    ResignTimes = GdsRow::Int32(row, "resign_times");
    // One flat list of steps, unlike the star rewards of GdsHopscotch, which use the same entry
    // type but are grouped by level.
    ProgressReward = json_rows::ObjectEntries<StarRewardClass>(row, "progress_reward");
    TypeBagList = json_rows::Int32Entries(row, "type_bag");
}
