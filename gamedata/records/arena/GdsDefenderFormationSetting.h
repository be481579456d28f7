#pragma once
// The defender formations of a ranked-arena season (table "DefenderFormationSetting"): the formations a
// defence team may take, the wait between saves and the unlock cost (read from the first record only).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/readers/RecordLayout.h"
#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/store/GdsAbstractBase.h"

class RankingFormationInfo {
public:
    RankingFormationInfo() = default;
    // "formation", "show_pic", "display_name".
    explicit RankingFormationInfo(const nlohmann::ordered_json& object);

    std::string FormationList;  // 0: the formation id stored for the defence team
    std::string ShowPicPath;    // 1
    std::string DisplayName;    // 2
};

class GdsDefenderFormationSetting : public GdsAbstractBase {
public:
    GdsDefenderFormationSetting() = default;
    explicit GdsDefenderFormationSetting(const nlohmann::ordered_json& row);

    std::vector<std::shared_ptr<RankingFormationInfo>> FormationList;  // 3: in display order
    int32_t CooLDown = 0;                                              // 4: seconds between saves
    std::shared_ptr<Cost> UnLockCost;                                  // 5
};

template <>
struct RecordLayout<RankingFormationInfo> {
    using R = RankingFormationInfo;
    using Fields = FieldList<Field<0, &R::FormationList>, Field<1, &R::ShowPicPath>, Field<2, &R::DisplayName>>;
};

template <>
struct RecordLayout<GdsDefenderFormationSetting> {
    using R = GdsDefenderFormationSetting;
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &R::FormationList>, Field<4, &R::CooLDown>, Field<5, &R::UnLockCost>>;
};
