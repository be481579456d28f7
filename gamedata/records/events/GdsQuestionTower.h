#pragma once
// The quiz tower's unlock condition (table "QuestionTower", the row "0").

#include <memory>

#include <nlohmann/json.hpp>

#include "gamedata/readers/RecordLayout.h"
#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/store/GdsAbstractBase.h"

class GdsQuestionTower : public GdsAbstractBase {
public:
    GdsQuestionTower() = default;
    // Only "unlock_cost" (missing: an empty cost); the row is known by its table key, so the base fields stay
    // empty.
    explicit GdsQuestionTower(const nlohmann::ordered_json& row);

    std::shared_ptr<Cost> UnLockCost;  // 3: its minimum stronghold level opens the tower
};

template <>
struct RecordLayout<GdsQuestionTower> {
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &GdsQuestionTower::UnLockCost>>;
};
