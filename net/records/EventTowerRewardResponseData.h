#pragma once
// The reply of an event tower chest claim: which tower, which chest, and the rewards already granted.

#include <cstdint>
#include <memory>
#include <string>

#include "gamedata/rules/Yield.h"

class EventTowerRewardResponseData {
public:
    std::string EventTowerId;
    int32_t RewardProgressIndex = 0;  // the chest's index
    std::shared_ptr<YieldResult> RewardYield;
};
