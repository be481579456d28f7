/*
 * Declares a task set that holds its level brackets and reward steps through shared pointers.
 * Records are filled either by the constructors that take JSON or through the layouts at the end,
 * which tie each member to a numbered slot of the stored form.
 */
#pragma once
// Activity task sets (table "ActiveTask"): missions by player level bracket that earn points towards
// reward steps.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/readers/RecordLayout.h"
#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/records/events/ScheduledTaskPrizeData.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/store/GdsAbstractBase.h"

class LevelActiveMission {
public:
    LevelActiveMission() = default;
    // "level_min", "level_max" and the required "mission_list".
    explicit LevelActiveMission(const nlohmann::ordered_json& object);

    int32_t LevelMin = 0;
    int32_t LevelMax = 0;
    std::vector<std::string> MissionList;  // sub-task ids in display order
};

class GdsActiveTask : public GdsAbstractBase {
public:
    GdsActiveTask() = default;
    explicit GdsActiveTask(const nlohmann::ordered_json& row);

    std::string DisplayName;
    std::string Description;
    // Null in a default-constructed record, but set to an object by the JSON constructor.
    std::shared_ptr<Cost> UnlockCost;
    std::vector<std::shared_ptr<LevelActiveMission>> MissionList;
    // Nothing in the constructor sorts the steps, so their ascending order has to come from the
    // data.
    std::vector<std::shared_ptr<ScheduledTaskPrizeData>> MultipleFinalRewards;  // ascending points
};

template <>
struct RecordLayout<LevelActiveMission> {
    using R = LevelActiveMission;
    using Fields = FieldList<Field<0, &R::LevelMin>, Field<1, &R::LevelMax>, Field<2, &R::MissionList>>;
};
// Own fields start at 3 because the lower slots belong to the base record; renumbering them would
// break the match with stored tables.
template <>
struct RecordLayout<GdsActiveTask> {
    using R = GdsActiveTask;
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &R::DisplayName>, Field<4, &R::Description>, Field<5, &R::UnlockCost>,
                             Field<6, &R::MissionList>, Field<7, &R::MultipleFinalRewards>>;
};
