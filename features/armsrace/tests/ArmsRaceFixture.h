#pragma once
// The arms-race tests' design data: "a1" with levels at 100, 200 and 400 points, each worth food, two windows
// (view 500-6000 with fighting until 5000, view 7000-9000 with fighting until 8000), the ranking rows
// (0, 1], (1, 5] and (5, 20], a lucky draw "draw7" and a cool-down of 600 s; the equipment basics for claims.

#include <string>

#include <nlohmann/json.hpp>

#include "testsupport/PlayerDesignData.h"

namespace arms_race_test {

using Json = nlohmann::ordered_json;

inline Json Reward(int32_t food) { return Json::array({Json::array({0, 0, {"u", {"p-food", food}}})}); }

inline Json RaceRow(const std::string& id, std::vector<int32_t> thresholds = {100, 200, 400}) {
    Json levels = Json::array();
    for (size_t i = 0; i < thresholds.size(); ++i)
        levels.push_back({{"star_count", thresholds[i]}, {"star_reward", Reward(static_cast<int32_t>(i) + 1)}});
    Json rows = Json::array();
    for (auto [begin, end, food] : {std::tuple{0, 1, 50}, std::tuple{1, 5, 20}, std::tuple{5, 20, 5}})
        rows.push_back({{"ranking_begin", begin}, {"ranking_end", end}, {"rewards", Reward(food)}});
    return Json{
        {"id", id},
        {"name", id},
        {"display_name", "race_" + id},
        {"unlock_cost", Json::array()},
        {"point_yield", levels},
        {"time_schedule",
         Json::array(
             {{{"view_time_start", 500}, {"fight_time_start", 500}, {"fight_time_end", 5000}, {"view_time_end", 6000}},
              {{"view_time_start", 7000},
               {"fight_time_start", 7000},
               {"fight_time_end", 8000},
               {"view_time_end", 9000}}})},
        {"rank_rewards_display", rows},
        {"event_style_prefab", "ArmsRace/Prefabs/ArmsRacePage"},
        {"event_tab_icon", "icon"},
        {"event_entry", "ArmsRace/Prefabs/ArmsRaceEntry"},
        {"event_draw", "draw7"},
        {"equipment_exchange_event", "ex1"},
        {"popup_cd", 600}};
}

inline void AddDesign(testsupport::PlayerDesignData& data) {
    data.Add("ArmsRace", RaceRow("a1"));
    data.AddEquipmentBasics();
    data.Load();
}

// A record of the race with its level states.
inline Json Record(const std::string& id, Json states, float score = 150) {
    return Json{{"id", id},
                {"multi_rewards", std::move(states)},
                {"score", score},
                {"view_end_time", 6000},
                {"draw_score", 10.7},
                {"exchange_score", 20.2},
                {"acquire_score", 30.9}};
}

}  // namespace arms_race_test
