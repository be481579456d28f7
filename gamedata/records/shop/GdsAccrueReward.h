#pragma once
// An accrued reward (table "AccrueReward"): a tier ladder of gem points collected while an event draw runs;
// and an advertisement setting (table "AdViewSetting"): one kind of rewarded advertisement. Both store no
// element 3: their own fields start at element 4.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/readers/RecordLayout.h"
#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/rules/ScheduleTime.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsAbstractBase.h"

// The player's advertisement state is kept per type under the decimal text of its number.
enum class AdViewTypeEnum : int32_t { None = -1, Ad_Tower = 0, World_Energy = 1, Watch_Tower = 2 };

enum class CycleType : int32_t { Day = 0, Week = 1, Month = 2 };

class GdsAccrueReward : public GdsAbstractBase {
public:
    GdsAccrueReward() = default;
    // "event_time" is required.
    explicit GdsAccrueReward(const nlohmann::ordered_json& row);

    std::optional<std::vector<int32_t>> GemPointCountList;  // 4: tier thresholds, ascending
    std::optional<std::vector<std::string>> SkuList;        // 5: one product per tier
    std::shared_ptr<ScheduleTime> TimeSchedule;             // 6: entries stay while the view window holds
    std::optional<std::string> EventDrawId;                 // 7
};

class GdsAdViewSetting : public GdsAbstractBase {
public:
    GdsAdViewSetting() = default;
    // Every key is optional; also reads "ab_group" into ABGroup.
    explicit GdsAdViewSetting(const nlohmann::ordered_json& row);

    AdViewTypeEnum AdType = AdViewTypeEnum::Ad_Tower;  // 4
    int32_t AdWatchTimesPurDay = 0;                    // 5
    std::optional<std::string> LootBoxId;              // 6
    int64_t IntervalBetweenAds = 0;                    // 7: least seconds between two ads; JSON default -1
    int32_t ResourcesRatio = 0;                        // 8
    int32_t WorldEnergyTrigger = 0;                    // 9: the world-energy button shows below this energy
    bool BoxRewardActive = false;                      // 10
    int32_t BoxRewardRequiredCount = 0;                // 11: ads that fill the reward box; JSON default -1
    std::shared_ptr<Yield> DisplayRewards;             // 12: null when the row has none
    ::CycleType CycleType = ::CycleType::Day;          // 13
    bool IsShuffling = false;                          // 14
};

template <>
struct RecordLayout<GdsAccrueReward> {
    using R = GdsAccrueReward;
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<4, &R::GemPointCountList>, Field<5, &R::SkuList>, Field<6, &R::TimeSchedule>,
                             Field<7, &R::EventDrawId>>;
};

template <>
struct RecordLayout<GdsAdViewSetting> {
    using R = GdsAdViewSetting;
    using Base = GdsAbstractBase;
    using Fields =
        FieldList<Field<4, &R::AdType>, Field<5, &R::AdWatchTimesPurDay>, Field<6, &R::LootBoxId>,
                  Field<7, &R::IntervalBetweenAds>, Field<8, &R::ResourcesRatio>, Field<9, &R::WorldEnergyTrigger>,
                  Field<10, &R::BoxRewardActive>, Field<11, &R::BoxRewardRequiredCount>, Field<12, &R::DisplayRewards>,
                  Field<13, &R::CycleType>, Field<14, &R::IsShuffling>>;
};
