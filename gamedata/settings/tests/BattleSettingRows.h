/*
 * Supplies a constant settings row and a function that builds a pace row, both as JSON that keeps
 * its keys in the order written. Tests copy a row and change or erase a key to provoke one failure
 * at a time. The settings row has no board_strategy, so a test that needs that section adds it to
 * its own copy.
 */
#pragma once
// JSON rows of the battle constants and timings, shared by the settings tests.

#include <nlohmann/json.hpp>

namespace battle_setting_rows {

using Json = nlohmann::ordered_json;

// Some entries exercise reader rules: color_counter mixes numeric text with numbers, power_ratio
// lists its keys unsorted, and power_ratio_config gives fight type 1 twice, so 9000 and 11000 must
// win over 8000 and 12000.
inline const Json kSettingBase = Json::parse(R"({
    "battle_normal_attack": {"k1": 1.5, "k2": 2, "k3": 0.25, "k4": 100},
    "battle_pawn": {"k1": 1, "k2": 2, "k3": 3, "k4": 4},
    "battle_skill": {"k1": 5, "k2": 6, "k3": 7, "k4": 8},
    "monster_skill": {"k1": 9, "k2": 10, "k3": 11, "k4": 12},
    "defender_skill": {"k1": 13, "k2": 14, "k3": 15, "k4": 16},
    "hero_accuracy_minimum": 3000,
    "color_counter": {"3": {"1": "5", "2": 4}, "5": {"1": 4, "2": "3"}},
    "combo_max": {"N": 3},
    "enemy_widths": {"1": 2, "3": 4},
    "pve_revive_gem_costs": [10, 20, 50],
    "random_limit": {"R1": 9500, "R2": 10500},
    "speed_up_config": {"1": true, "3": false},
    "speed_up_rate": 15000,
    "hit_by_pawn": "hit_pawn", "hit_by_normal_attack": "hit_normal", "hero_mana_full": "mana_full",
    "none_boss_dying": "dying", "boss_dying": "boss_dying",
    "power_ratio": {"20": 110, "-20": 90, "0": 100},
    "battlebuff_order": {"stack": 2, "replace": 1},
    "mana_speed_maximum": 5000, "health_extra_maximum": 20000, "health_minimum": 1000,
    "hero_max_mana": {"1": 200, "5": 80},
    "normal_attack_max": 30000, "pawn_attack_max": 25000,
    "board_strategy_config": {"1": true},
    "power_ratio_config": [{"fight_type": 1, "suppressed": 8000, "suppressing": 12000},
                           {"fight_type": 3, "suppressed": 9000, "suppressing": 11000},
                           {"fight_type": 1, "suppressed": 9000, "suppressing": 11000}]
})");

// Returns a fresh row on each call, so callers may erase keys freely. The names follow the element
// order of the table form, leaving out the two scroll types; the pace test writes the same numbers
// by position, so moving a name breaks its comparison.
inline Json PaceRow() {
    Json row = Json::object();
    const char* names[] = {"BoardDarkenDuration",
                           "BoardDarkenPercent",
                           "FirstBgScrollDistance",
                           "FirstBgScrollDuration",
                           "OtherBgScrollDistance",
                           "OtherBgScrollDuration",
                           "BoardShowDelay",
                           "BoardShowDuration",
                           "BossBackwardsDistance",
                           "BossBackwardsTime",
                           "BombReact",
                           "EnemyBackwardsDistance",
                           "EnemyAttackDelay",
                           "EnemyAttackInterval",
                           "EnemyBackwardsTime",
                           "EnemyShowDelay",
                           "PawnColDelay",
                           "PawnExchange",
                           "SpeedA",
                           "SpeedMax",
                           "TroopAppearDelay",
                           "TroopColumnAcc",
                           "TroopComboAcc",
                           "TroopMoveDelay",
                           "TroopNumberAcc",
                           "TroopSpeed0",
                           "WaveSignShowDelay",
                           "WaveSignShowDuration",
                           "WaveSignStay",
                           "SpecialPawnBornDelay",
                           "PawnFillDuration",
                           "EliminateInterval"};
    float value = 0.5f;
    // The step is added before the value is stored: the first name gets 0.75, the second 1.0 and
    // the 32nd 8.5. Quarters are exact in binary floating point, so no rounding creeps in.
    for (const char* name : names) row[name] = (value += 0.25f);
    row["FirstBgScrollType"] = "OutQuad";
    row["OtherBgScrollType"] = "Linear";
    // Fills the member PawnSkillDuration, the last element (index 34) of the table form.
    row["PawnSkillVisualEffectTime"] = 1.75;
    return row;
}

}  // namespace battle_setting_rows
