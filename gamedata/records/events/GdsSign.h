#pragma once
// A daily sign-in (table "Sign"): a row of rewards claimed one step at a time.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/OrderedMap.h"
#include "gamedata/readers/RecordLayout.h"
#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsAbstractBase.h"

class GdsSign : public GdsAbstractBase {
public:
    GdsSign() = default;
    // "daily_rewards", "import_rewards_index" and "accumulate_rewards" are required.
    explicit GdsSign(const nlohmann::ordered_json& row);

    int64_t StartTime = 0;                                          // 3
    int64_t Duration = 0;                                           // 4: 0 or less: no end
    bool EndAltogether = false;                                     // 5: steps count from StartTime
    std::shared_ptr<Cost> PlayerRequirements;                       // 6
    std::vector<std::shared_ptr<Yield>> DailyRewards;               // 7: by step index
    std::vector<int32_t> ImportRewardsIndex;                        // 8: highlighted steps
    OrderedMap<int32_t, std::shared_ptr<Yield>> AccumulateRewards;  // 9: by step count
    bool IsReceiveReward = false;                                   // 10: steps open at the next collect time
    int64_t RewardsDuration = 0;                                    // 11: seconds per step
    std::string EntryTemplatePath;                                  // 12
    std::string PopupTemplatePath;                                  // 13
    std::string DisplayName;                                        // 14
    std::string TabIcon;                                            // 15
    std::string StyleTemplate;                                      // 16
    int32_t PopupCd = 0;                                            // 17
    bool IsNewbieSign = false;                                      // 18: never created by the HUD
    std::string ExportOldestVersion;                                // 19: a dotted client version (row "0")
    int64_t FinalTime = 0;                                          // 20: no creation after it
    bool ForceDailyClaim = false;                                   // 21

    // Whether the time lies in the sign-in's creation window: not after FinalTime, and StartTime < time <
    // StartTime + Duration, or only StartTime < time for a Duration of 0 or less.
    bool InCreationWindow(int64_t time) const;
};

template <>
struct RecordLayout<GdsSign> {
    using R = GdsSign;
    using Base = GdsAbstractBase;
    using Fields =
        FieldList<Field<3, &R::StartTime>, Field<4, &R::Duration>, Field<5, &R::EndAltogether>,
                  Field<6, &R::PlayerRequirements>, Field<7, &R::DailyRewards>, Field<8, &R::ImportRewardsIndex>,
                  Field<9, &R::AccumulateRewards>, Field<10, &R::IsReceiveReward>, Field<11, &R::RewardsDuration>,
                  Field<12, &R::EntryTemplatePath>, Field<13, &R::PopupTemplatePath>, Field<14, &R::DisplayName>,
                  Field<15, &R::TabIcon>, Field<16, &R::StyleTemplate>, Field<17, &R::PopupCd>,
                  Field<18, &R::IsNewbieSign>, Field<19, &R::ExportOldestVersion>, Field<20, &R::FinalTime>,
                  Field<21, &R::ForceDailyClaim>>;
};
