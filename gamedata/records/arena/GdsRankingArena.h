#pragma once
// The ranked arena (table "RankingArena"; a player's is the first record serving the kingdom's operating
// area): its seasons, season rewards by rank, daily fights and their prices, and the kingdoms it serves.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/readers/RecordLayout.h"
#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/records/arena/RankingArenaTimeSchedule.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsAbstractBase.h"

// The reward for a reached rank (an id of table "ArenaRank").
class SeasonRewardConfig {
public:
    SeasonRewardConfig() = default;
    // "rank", "reward" (a reward array).
    explicit SeasonRewardConfig(const nlohmann::ordered_json& object);

    std::string Rank;               // 0
    std::shared_ptr<Yield> Reward;  // 1
};

class GdsRankingArena : public GdsAbstractBase {
public:
    GdsRankingArena() = default;
    explicit GdsRankingArena(const nlohmann::ordered_json& row);

    std::shared_ptr<Cost> UnlockCost;                                       // 3
    std::vector<std::shared_ptr<RankingArenaTimeSchedule>> Schedules;       // 4: in time order
    int64_t ProcessingTime = 0;                                             // 5: stored only
    std::vector<std::shared_ptr<SeasonRewardConfig>> SeasonRewardConfigs;   // 6
    int32_t MatchDuration = 0;                                              // 7: estimated seconds of a search
    int32_t DailyFreeFights = 0;                                            // 8
    std::vector<std::shared_ptr<Cost>> DailyFightPrices;                    // 9: the n-th purchase of a day
    int32_t DailyFightsPriceTimes = 0;                                      // 10: fights one purchase adds
    int32_t FreeFightRestClock = 0;                                         // 11: stored only
    int32_t FightRecordCounts = 0;                                          // 12: stored only
    int32_t HighestRankLimit = 0;                                           // 13
    std::string ArenaMissionId;                                             // 14: the active task of its missions
    std::vector<std::string> KingdomIds;                                    // 15: empty means every kingdom
    int32_t TeamPowerNoticeRatio = 0;                                       // 16: percent
    std::vector<std::string> OpAreaList;                                    // 17
    std::vector<std::shared_ptr<SeasonRewardConfig>> SeasonSpecialRewards;  // 18: by season index
    int32_t MaxSearchAgainTimes = 0;                                        // 19: stored only

    // Purchases allowed per day: one per price.
    int32_t MaxBuyTimes() const { return static_cast<int32_t>(DailyFightPrices.size()); }
    bool IsActiveInCurrentKingdom(std::string_view kingdomId) const;
};

template <>
struct RecordLayout<SeasonRewardConfig> {
    using Fields = FieldList<Field<0, &SeasonRewardConfig::Rank>, Field<1, &SeasonRewardConfig::Reward>>;
};

template <>
struct RecordLayout<GdsRankingArena> {
    using R = GdsRankingArena;
    using Base = GdsAbstractBase;
    using Fields =
        FieldList<Field<3, &R::UnlockCost>, Field<4, &R::Schedules>, Field<5, &R::ProcessingTime>,
                  Field<6, &R::SeasonRewardConfigs>, Field<7, &R::MatchDuration>, Field<8, &R::DailyFreeFights>,
                  Field<9, &R::DailyFightPrices>, Field<10, &R::DailyFightsPriceTimes>,
                  Field<11, &R::FreeFightRestClock>, Field<12, &R::FightRecordCounts>, Field<13, &R::HighestRankLimit>,
                  Field<14, &R::ArenaMissionId>, Field<15, &R::KingdomIds>, Field<16, &R::TeamPowerNoticeRatio>,
                  Field<17, &R::OpAreaList>, Field<18, &R::SeasonSpecialRewards>, Field<19, &R::MaxSearchAgainTimes>>;
};
