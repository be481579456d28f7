#pragma once
// The settings of the challenge-battle mode (table "ChallengeBattleSetting", record "1"): the fight cost by
// stage level, the boss and elite stage positions and the mode's unlock condition.

#include <cstdint>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/readers/RecordLayout.h"
#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/store/GdsAbstractBase.h"

class GdsChallengeBattleSetting : public GdsAbstractBase {
public:
    GdsChallengeBattleSetting() = default;
    explicit GdsChallengeBattleSetting(const nlohmann::ordered_json& row);

    std::vector<std::shared_ptr<Cost>> FightCost;  // entry L - 1 for stage level L
    std::vector<int32_t> BossStageIndex;           // 0-based stage positions
    std::vector<int32_t> EliteStageIndex;          // 0-based stage positions
    std::shared_ptr<Cost> UnlockCost;
};

template <>
struct RecordLayout<GdsChallengeBattleSetting> {
    using R = GdsChallengeBattleSetting;
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &R::FightCost>, Field<4, &R::BossStageIndex>, Field<5, &R::EliteStageIndex>,
                             Field<6, &R::UnlockCost>>;
};
