#pragma once
// The reward table of a leaderboard record: its reward rows keyed by the row's index as text.

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "base/OrderedMap.h"
#include "gamedata/rules/Yield.h"

struct KingdomReward {
    std::string Description;             // 0: text key of the row's title
    int32_t MaxShowPlayer = 0;           // 1: how many players the row shows
    std::shared_ptr<Yield> RewardItems;  // 2: its first entry is shown
    int32_t Order = 0;                   // 3
};

class KingdomRewards {
public:
    KingdomRewards() = default;
    // One entry per member: "rewards" (may be absent), "description", "max_show_players", "order".
    explicit KingdomRewards(const nlohmann::ordered_json& object);

    OrderedMap<std::string, KingdomReward> KingdomRewardDic;  // 0
};
