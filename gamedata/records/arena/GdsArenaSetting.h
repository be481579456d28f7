#pragma once
// The junior arena's settings (table "ArenaSetting", record "1"): laurel bands with their stages, fight time
// limits, rank-band rewards, the fight and refresh costs and the unlock cost per player group.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/OrderedMap.h"
#include "gamedata/readers/DesignValueLayouts.h"
#include "gamedata/readers/RecordLayout.h"
#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/DesignValueRecords.h"
#include "gamedata/store/GdsAbstractBase.h"

class GdsArenaSetting : public GdsAbstractBase {
public:
    static constexpr std::string_view DefaultGroup = "default";

    GdsArenaSetting() = default;
    explicit GdsArenaSetting(const nlohmann::ordered_json& row);

    std::vector<std::shared_ptr<LaurelStage>> Stages;       // 3
    int32_t BattleLife = 0;                                 // 4: seconds an arena fight may last
    int32_t CountDown = 0;                                  // 5: the timer shows from this many seconds left
    std::shared_ptr<Cost> UnLockCost;                       // 6: stored only; the unlock comes per group
    std::vector<std::shared_ptr<RankReward>> SeasonReward;  // 7
    std::vector<std::shared_ptr<RankReward>> DailyReward;   // 8
    std::string DailyMailSender;                            // 9..16: reward mails, stored only
    std::string DailyMailIcon;
    std::string DailyMailTitle;
    std::string DailyMailContent;
    std::string SeasonMailSender;
    std::string SeasonMailIcon;
    std::string SeasonMailTitle;
    std::string SeasonMailContent;
    int32_t BattleRecordCount = 0;                                     // 17
    std::shared_ptr<Cost> BattleCost;                                  // 18
    std::shared_ptr<Cost> RefreshCost;                                 // 19
    OrderedMap<std::string, std::shared_ptr<Cost>> PlayerGroupConfig;  // 20: group name -> unlock cost
    int32_t RevengeTimes = 0;                                          // 21

    // The unlock cost of the first of the player's groups (in the map's order) that has one, else the
    // "default" entry; null when neither exists. The map's values are not used.
    std::shared_ptr<Cost> GetUnlockCost(const OrderedMap<std::string, std::string>& playerGroup) const;
};

template <>
struct RecordLayout<GdsArenaSetting> {
    using R = GdsArenaSetting;
    using Base = GdsAbstractBase;
    using Fields =
        FieldList<Field<3, &R::Stages>, Field<4, &R::BattleLife>, Field<5, &R::CountDown>, Field<6, &R::UnLockCost>,
                  Field<7, &R::SeasonReward>, Field<8, &R::DailyReward>, Field<9, &R::DailyMailSender>,
                  Field<10, &R::DailyMailIcon>, Field<11, &R::DailyMailTitle>, Field<12, &R::DailyMailContent>,
                  Field<13, &R::SeasonMailSender>, Field<14, &R::SeasonMailIcon>, Field<15, &R::SeasonMailTitle>,
                  Field<16, &R::SeasonMailContent>, Field<17, &R::BattleRecordCount>, Field<18, &R::BattleCost>,
                  Field<19, &R::RefreshCost>, Field<20, &R::PlayerGroupConfig>, Field<21, &R::RevengeTimes>>;
};
