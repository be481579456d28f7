#pragma once
// Achievements (table "Achievement"), reported to the device platform's achievement service when their
// condition passes; tested again after each of their game events.

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "base/OrderedMap.h"
#include "gamedata/readers/RecordLayout.h"
#include "gamedata/readers/RuleConditionLayouts.h"
#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/PlayerTriggerEvent.h"
#include "gamedata/store/GdsAbstractBase.h"

class GdsAchievement : public GdsAbstractBase {
public:
    GdsAchievement() = default;
    explicit GdsAchievement(const nlohmann::ordered_json& row);

    std::shared_ptr<Cost> AchieveCost;  // null when the row has none
    // Application package suffix -> the platform's key; none when the row has none.
    std::optional<OrderedMap<std::string, std::string>> AchievementKeys;
    std::shared_ptr<PlayerTriggerEvent> TriggerEvent;
};

template <>
struct RecordLayout<GdsAchievement> {
    using R = GdsAchievement;
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &R::AchieveCost>, Field<4, &R::AchievementKeys>, Field<5, &R::TriggerEvent>>;
};
