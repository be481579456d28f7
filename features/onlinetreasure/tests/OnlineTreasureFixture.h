#pragma once
// The online treasure tests' design data: "1" not accumulating over [60, 300], "2" accumulating over
// [60, 120, 180], "3" not accumulating over [60, 120, 180]; reward i is i + 1 food; "4" accumulates over
// [60, 120] with one reward set only. The hero "knight" exists for claims.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "testsupport/PlayerDesignData.h"

namespace online_treasure_test {

using Json = nlohmann::ordered_json;

inline Json Reward(int32_t food) { return Json::array({Json::array({0, 0, {"u", {"p-food", food}}})}); }

inline Json TreasureRow(const std::string& id, std::vector<int32_t> online, bool accumulated) {
    Json rewards = Json::array();
    for (size_t i = 0; i < online.size(); ++i) rewards.push_back(Reward(static_cast<int32_t>(i) + 1));
    return Json{{"id", id},
                {"name", id},
                {"unlock_cost", Json::array()},
                {"online_list", online},
                {"reward_list", rewards},
                {"accumulated", accumulated}};
}

inline void AddDesign(testsupport::PlayerDesignData& data) {
    data.Add("OnlineTreasure", TreasureRow("1", {60, 300}, false));
    data.Add("OnlineTreasure", TreasureRow("2", {60, 120, 180}, true));
    data.Add("OnlineTreasure", TreasureRow("3", {60, 120, 180}, false));
    Json uneven = TreasureRow("4", {60, 120}, true);
    uneven["reward_list"] = Json::array({Reward(1)});
    data.Add("OnlineTreasure", uneven);
    data.AddHeroBasics();
    data.Add("Hero", testsupport::PlayerDesignData::HeroRow("knight", 4, "0"));
    data.Load();
}

// The player's record of a treasure.
inline Json Treasure(const std::string& id, int64_t duration, Json claimed = Json::object(), int64_t created = 0,
                     int64_t claimTime = 0) {
    return Json{{"id", id},           {"create_time", created}, {"duration", duration},
                {"rewards", claimed}, {"is_start", true},       {"claim_time", claimTime}};
}

}  // namespace online_treasure_test
