#pragma once
// A points race (table "ArmsRace"): timed periods, point rewards and ranking rewards.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/readers/DesignValueLayouts.h"
#include "gamedata/readers/RecordLayout.h"
#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/records/events/BoardRewards.h"
#include "gamedata/records/events/ChallengeTimeSchedule.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/DesignValueRecords.h"
#include "gamedata/store/GdsAbstractBase.h"

class GdsArmsRace : public GdsAbstractBase {
public:
    GdsArmsRace() = default;
    // "point_yield", "time_schedule" and "rank_rewards_display" are required.
    explicit GdsArmsRace(const nlohmann::ordered_json& row);

    std::string ArmsRaceId;                                                   // 3
    std::string DisplayName;                                                  // 4
    std::shared_ptr<Cost> UnlockCost;                                         // 5
    std::vector<std::shared_ptr<StarRewardClass>> StarYield;                  // 6: point thresholds and rewards
    std::shared_ptr<ChallengeTimeSchedule> TimeSchedules;                     // 7: the race's periods
    int32_t RankingNum = 0;                                                   // 8
    int32_t MaxRank = 0;                                                      // 9
    std::string EventStyleTemplate;                                           // 10
    std::string EventTabIcon;                                                 // 11
    std::vector<std::shared_ptr<ChallengeRankingReward>> RankRewardsDisplay;  // 12
    std::string EventEntry;                                                   // 13: template of the HUD entry
    std::string EventDraw;               // 14: lucky draw the points popup links to
    std::string EquipmentExchangeEvent;  // 15
    int32_t PopupCd = 0;                 // 16: least seconds between popups

    // The first window whose view part holds the time, both ends excluded: true and its index. Otherwise
    // false and index 0.
    static bool InTimeLimits(int64_t currentTime, int32_t& index,
                             const std::vector<std::shared_ptr<ScheduleTime>>& windows);
};

template <>
struct RecordLayout<GdsArmsRace> {
    using R = GdsArmsRace;
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &R::ArmsRaceId>, Field<4, &R::DisplayName>, Field<5, &R::UnlockCost>,
                             Field<6, &R::StarYield>, Field<7, &R::TimeSchedules>, Field<8, &R::RankingNum>,
                             Field<9, &R::MaxRank>, Field<10, &R::EventStyleTemplate>, Field<11, &R::EventTabIcon>,
                             Field<12, &R::RankRewardsDisplay>, Field<13, &R::EventEntry>, Field<14, &R::EventDraw>,
                             Field<15, &R::EquipmentExchangeEvent>, Field<16, &R::PopupCd>>;
};
