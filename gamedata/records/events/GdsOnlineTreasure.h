#pragma once
// A chest whose steps open after time online (table "OnlineTreasure").

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/readers/RecordLayout.h"
#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsAbstractBase.h"

class GdsOnlineTreasure : public GdsAbstractBase {
public:
    GdsOnlineTreasure() = default;
    // "reward_list" and "online_list" are required.
    explicit GdsOnlineTreasure(const nlohmann::ordered_json& row);

    std::shared_ptr<Cost> UnlockCost;                // 3: its level and registration-version ranges pick the players
    std::string OnlineTreasureId;                    // 4
    std::vector<int32_t> OnlineList;                 // 5: online seconds each step needs
    std::vector<std::shared_ptr<Yield>> RewardList;  // 6: reward of each step
    bool IsAccumulated = false;                      // 7: false restarts the count at each claim
};

template <>
struct RecordLayout<GdsOnlineTreasure> {
    using R = GdsOnlineTreasure;
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &R::UnlockCost>, Field<4, &R::OnlineTreasureId>, Field<5, &R::OnlineList>,
                             Field<6, &R::RewardList>, Field<7, &R::IsAccumulated>>;
};
