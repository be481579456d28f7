#pragma once
// The new-player login rewards, held by the channel settings under "novice_event".

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/readers/RecordLayout.h"
#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/rules/Yield.h"

class NoviceEvent {
public:
    NoviceEvent() = default;
    // "login_rewards" is required: one reward array per day.
    explicit NoviceEvent(const nlohmann::ordered_json& object);

    std::vector<std::shared_ptr<Yield>> LoginReward;  // 0: by day index
};

template <>
struct RecordLayout<NoviceEvent> {
    using Fields = FieldList<Field<0, &NoviceEvent::LoginReward>>;
};
