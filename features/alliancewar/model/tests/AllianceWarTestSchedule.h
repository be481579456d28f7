#pragma once
// A war setting built in the test: two scheduled wars (1000..5000 and 6000..10000) with a match time of 100,
// a settlement of MaxBattleTime seconds, a final team-setting time of 300 and a chest score of 50.

#include <cstdint>

#include <nlohmann/json.hpp>

#include "gamedata/records/alliance/GdsAllianceWarSetting.h"

namespace alliancewar_test {

inline nlohmann::ordered_json War(int64_t start) {
    return {{"apply_time_start", start},
            {"prepare_time_start", start + 1000},
            {"fight_time_start", start + 2000},
            {"result_time_start", start + 3000},
            {"result_time_end", start + 4000}};
}

inline nlohmann::ordered_json SettingRow(int32_t maxBattleTime) {
    return {{"id", "w"},
            {"name", "w"},
            {"chest_score", 50},
            {"max_battle_time", maxBattleTime},
            {"show_count_down_time", 1},
            {"match_time", 100},
            {"final_set_team_duration", 300},
            {"unlock_cost", "[]"},
            {"energy_recharge_time", nlohmann::ordered_json::array()},
            {"reward_score", "[1]"},
            {"unlock_cost_player", nlohmann::ordered_json::array()},
            {"op_area", nlohmann::ordered_json::array({"eu"})},
            {"schedule", nlohmann::ordered_json::array({War(1000), War(6000)})}};
}

}  // namespace alliancewar_test
