#pragma once
// A daily lucky bag (table "LuckyBag"): one bag to claim per day, paid claims of missed days, and point
// rewards.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/readers/DesignValueLayouts.h"
#include "gamedata/readers/RecordLayout.h"
#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/records/events/BoardRewards.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/TimeSchedules.h"
#include "gamedata/store/GdsAbstractBase.h"

class GdsLuckyBag : public GdsAbstractBase {
public:
    GdsLuckyBag() = default;
    // "time_schedule", "progress_reward" and "type_bag" are required.
    explicit GdsLuckyBag(const nlohmann::ordered_json& row);

    std::shared_ptr<Cost> UnlockCost;                              // 3
    EventTimeSchedule ChallengeTimeSchedule;                       // 4: shown during the view window
    std::string DisplayName;                                       // 5
    std::string TabIcon;                                           // 6
    std::string EntryTemplate;                                     // 7
    std::string StyleTemplate;                                     // 8
    std::string PopupTemplate;                                     // 9
    std::shared_ptr<Cost> ResignCost;                              // 10: one paid claim of a missed day
    int64_t RefreshDuration = 0;                                   // 11
    std::shared_ptr<Cost> DirectRefreshCost;                       // 12
    int64_t DirectRefreshDuration = 0;                             // 13
    int32_t ResignTimes = 0;                                       // 14: paid claims allowed
    std::vector<std::shared_ptr<StarRewardClass>> ProgressReward;  // 15: point thresholds and rewards
    std::vector<int32_t> TypeBagList;                              // 16: bag kind by day index
};

template <>
struct RecordLayout<GdsLuckyBag> {
    using R = GdsLuckyBag;
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &R::UnlockCost>, Field<4, &R::ChallengeTimeSchedule>, Field<5, &R::DisplayName>,
                             Field<6, &R::TabIcon>, Field<7, &R::EntryTemplate>, Field<8, &R::StyleTemplate>,
                             Field<9, &R::PopupTemplate>, Field<10, &R::ResignCost>, Field<11, &R::RefreshDuration>,
                             Field<12, &R::DirectRefreshCost>, Field<13, &R::DirectRefreshDuration>,
                             Field<14, &R::ResignTimes>, Field<15, &R::ProgressReward>, Field<16, &R::TypeBagList>>;
};
