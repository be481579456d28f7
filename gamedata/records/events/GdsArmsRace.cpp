/*
 * Fills a points race from its JSON row and offers a window search that callers can run on a list
 * of their choice. The periods go through ChallengeTimeSchedule, while point and ranking rewards
 * are built entry by entry from arrays of objects.
 */
#include "gamedata/records/events/GdsArmsRace.h"

#include "gamedata/store/GdsRow.h"
#include "gamedata/store/JsonRows.h"

using Json = nlohmann::ordered_json;
using GdsRow::Int32;

GdsArmsRace::GdsArmsRace(const Json& row) : GdsAbstractBase(row) {
    ArmsRaceId = GdsRow::Text(row, "id");
    DisplayName = GdsRow::Text(row, "display_name");
    UnlockCost = std::make_shared<Cost>(GdsRow::Value(row, "unlock_cost"));
    StarYield = json_rows::ObjectEntries<StarRewardClass>(row, "point_yield");
    TimeSchedules = std::make_shared<ChallengeTimeSchedule>(GdsRow::Array(row, "time_schedule"));
    RankingNum = Int32(row, "ranking_num");
    MaxRank = Int32(row, "max_rank");
    PopupCd = Int32(row, "popup_cd");
    EventStyleTemplate = GdsRow::Text(row, "event_style_prefab");
    EventTabIcon = GdsRow::Text(row, "event_tab_icon");
    EventEntry = GdsRow::Text(row, "event_entry");
    EventDraw = GdsRow::Text(row, "event_draw");
    EquipmentExchangeEvent = GdsRow::Text(row, "equipment_exchange_event");
    RankRewardsDisplay = json_rows::ObjectEntries<ChallengeRankingReward>(row, "rank_rewards_display");
}

bool GdsArmsRace::InTimeLimits(int64_t currentTime, int32_t& index,
                               const std::vector<std::shared_ptr<ScheduleTime>>& windows) {
    for (size_t i = 0; i < windows.size(); ++i) {
        const auto& window = windows[i];
        // Tests the view times, whereas ChallengeTimeSchedule::InTimeLimits tests the fight times,
        // so the two can answer differently for the same list.
        if (window && window->ViewStartTime < currentTime && currentTime < window->ViewEndTime) {
            index = static_cast<int32_t>(i);
            return true;
        }
    }
    // Index 0 is also a possible match, so only the return value tells a miss from a hit on the
    // first window.
    index = 0;
    return false;
}
