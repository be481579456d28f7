/*
 * Loads the ranked arena's settings and season rewards from a JSON row, and decides whether a
 * kingdom takes part. The lists keep the order of the row, which matters because season special
 * rewards are picked by season index and fight prices by purchase number.
 */
#include "gamedata/records/arena/GdsRankingArena.h"

#include <algorithm>

#include "gamedata/store/JsonRows.h"

using Json = nlohmann::ordered_json;
using json_rows::Int32;
using json_rows::ObjectEntries;

SeasonRewardConfig::SeasonRewardConfig(const Json& object)
    : Rank(json_rows::Text(object, "rank")),
      Reward(std::make_shared<Yield>(json_rows::ValueOrNull(object, "reward"))) {}

GdsRankingArena::GdsRankingArena(const Json& row) : GdsAbstractBase(row) {
    UnlockCost = std::make_shared<Cost>(json_rows::ValueOrNull(row, "unlock_cost"));
    Schedules = ObjectEntries<RankingArenaTimeSchedule>(row, "schedule");
    ProcessingTime = json_rows::Int64(row, "processing_time");
    SeasonRewardConfigs = ObjectEntries<SeasonRewardConfig>(row, "season_reward_config");
    MatchDuration = Int32(row, "match_duration");
    DailyFreeFights = Int32(row, "daily_free_fights");
    // The price list is mandatory, and its length is also the daily purchase limit reported by
    // MaxBuyTimes: three prices allow three purchases.
    DailyFightPrices = json_rows::EntriesOf<Cost>(Require(row, "daily_fights_price"), "daily_fights_price");
    DailyFightsPriceTimes = Int32(row, "daily_fights_price_times");
    FreeFightRestClock = Int32(row, "free_fights_rest_clock");
    FightRecordCounts = Int32(row, "fight_record_counts");
    HighestRankLimit = Int32(row, "highest_rank_limit");
    ArenaMissionId = json_rows::Text(row, "arena_missions");
    KingdomIds = GetDataFromArray<std::string>(row, "kingdom_ids");
    TeamPowerNoticeRatio = Int32(row, "team_power_notice_ratio");
    OpAreaList = json_rows::TextEntries(row, "op_area");
    SeasonSpecialRewards = ObjectEntries<SeasonRewardConfig>(row, "season_special_reward");
    MaxSearchAgainTimes = Int32(row, "max_search_again_times");
}

bool GdsRankingArena::IsActiveInCurrentKingdom(std::string_view kingdomId) const {
    // The empty test is needed because a search in an empty list finds nothing, which would shut
    // every kingdom out.
    return KingdomIds.empty() || std::find(KingdomIds.begin(), KingdomIds.end(), kingdomId) != KingdomIds.end();
}
