#pragma once
// One reward step of a point ladder: the reward is reached at NeedNumber points.

#include <cstdint>
#include <memory>

#include <nlohmann/json.hpp>

#include "gamedata/readers/RecordLayout.h"
#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/rules/Yield.h"

class ScheduledTaskPrizeData {
public:
    ScheduledTaskPrizeData() = default;
    // "required_points", "rewards" (a missing reward gives an empty one); anything but an object gives an
    // empty step.
    explicit ScheduledTaskPrizeData(const nlohmann::ordered_json& token);

    int32_t NeedNumber = 0;
    std::shared_ptr<Yield> Award;
};

template <>
struct RecordLayout<ScheduledTaskPrizeData> {
    using Fields = FieldList<Field<0, &ScheduledTaskPrizeData::NeedNumber>, Field<1, &ScheduledTaskPrizeData::Award>>;
};
