#pragma once
// The lucky bag tests' design data and records: bag "b1" shown from 500 to 9000, a make-up price of 30 gems (or
// of 30 food for "food", none for "noprice"), point levels at 10, 30 and 60 worth food, and the day types
// [1, 2, 1, 2]; "bare" has neither levels, days nor price.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "testsupport/PlayerDesignData.h"

namespace lucky_bag_test {

using Json = nlohmann::ordered_json;

inline Json Reward(int32_t food) { return Json::array({Json::array({0, 0, {"u", {"p-food", food}}})}); }

inline Json BagRow(const std::string& id, std::vector<int32_t> levels = {10, 30, 60},
                   std::vector<int32_t> types = {1, 2, 1, 2}, const std::string& resignResource = "p-gem") {
    Json progress = Json::array();
    for (size_t i = 0; i < levels.size(); ++i)
        progress.push_back({{"star_count", levels[i]}, {"star_reward", Reward(static_cast<int32_t>(i) + 1)}});
    return Json{
        {"id", id},
        {"name", id},
        {"unlock_cost", Json::array()},
        {"time_schedule",
         {{"view_time_start", 500}, {"fight_time_start", 500}, {"fight_time_end", 9000}, {"view_time_end", 9000}}},
        {"tab_icon", "Icons/bag"},
        {"entry_prefab", "LuckyBag/Prefabs/Entry"},
        {"style_prefab", "LuckyBag/Prefabs/Style"},
        {"resign_cost",
         resignResource.empty() ? Json::array() : Json::array({Json::array({"c", {resignResource, 30}})})},
        {"resign_times", 3},
        {"progress_reward", progress},
        {"type_bag", types}};
}

inline void AddDesign(testsupport::PlayerDesignData& data) {
    data.Add("LuckyBag", BagRow("b1"));
    data.Add("LuckyBag", BagRow("food", {10, 30, 60}, {1, 2, 1, 2}, "p-food"));
    data.Add("LuckyBag", BagRow("bare", {}, {}, ""));
    data.Add("LuckyBag", BagRow("noprice", {10, 30, 60}, {1, 2, 1, 2}, ""));
    data.Load();
}

// The player's state of a bag on day `current`, its day map and points, refreshed next at `next`.
inline Json Bag(const std::string& id, const std::string& current, Json days, int32_t point = 0, int64_t next = 2000,
                Json levels = Json::object()) {
    return Json{{"id", id},
                {"sign_data", std::move(days)},
                {"multi_rewards", std::move(levels)},
                {"point", point},
                {"remain_resign_times", 1},
                {"next_refresh_time", next},
                {"daily_refresh_times", 0},
                {"current_index", current},
                {"last_popup_time", 0}};
}

}  // namespace lucky_bag_test
