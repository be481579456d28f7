/*
 * Builds table rows as fresh ordered_json objects whose members stay in the order written. Each
 * function stores the caller's values unchecked, uses the id as the name too and gives the
 * remaining members fixed values. Nothing is registered or kept here, so putting a row into a
 * table is up to the caller.
 */
#include "testsupport/StageRows.h"

#include <utility>

namespace testsupport {

nlohmann::ordered_json StageRow(const std::string& id, const std::string& battleView) {
    using Json = nlohmann::ordered_json;
    // nlohmann reads a braced list of string-first pairs as an object and other filled lists as
    // arrays, so "modes_data" becomes ["mode0"] while "pawn_change_rules_display" becomes an
    // object. Empty lists are spelled Json::array(), since empty braces would not make an array.
    return Json{{"id", id},
                {"name", id},
                {"display_name", ""},
                {"battle_view", battleView},
                {"modes_data", {"mode0"}},
                {"fight_cost", Json::array()},
                {"loot_cost", Json::array()},
                {"preview_img", ""},
                {"yield_shown", Json::array()},
                {"yield_shown_num", 0},
                {"team_power", 0},
                {"title", ""},
                {"assigned_bgm", ""},
                {"reflect_icon", 0},
                {"pawn_change_rules", Json::array()},
                {"pawn_change_rules_display", {{"description", ""}, {"pawn_display", Json::array()}}},
                {"first_open_show_pop_key", ""}};
}

nlohmann::ordered_json BattleViewRow(const std::string& id, int32_t maxWave, nlohmann::ordered_json enemies,
                                     nlohmann::ordered_json formations, nlohmann::ordered_json bossWaveFormation) {
    using Json = nlohmann::ordered_json;
    // The three JSON arguments are taken by value and moved into the row, so a caller that passes
    // temporaries avoids a deep copy.
    return Json{{"id", id},
                {"name", id},
                {"max_wave", maxWave},
                {"enemies", std::move(enemies)},
                {"formation", std::move(formations)},
                {"boss_wave_formation", std::move(bossWaveFormation)},
                {"boss_id", Json::array()},
                {"bg_top", ""},
                {"bg_bottom", ""},
                {"bg_tint", ""},
                {"bg_top_img", ""},
                {"top_effect", ""}};
}

nlohmann::ordered_json ChallengeBattleRow(const std::string& id, nlohmann::ordered_json battleSkills) {
    // "ab_group" is an empty object while the lists after it are empty arrays, a difference that
    // type checks such as is_object and is_array see.
    return {{"id", id},
            {"name", id},
            {"ab_group", nlohmann::ordered_json::object()},
            {"special_rules", nlohmann::ordered_json::array()},
            {"special_realm", nlohmann::ordered_json::array()},
            {"special_element", nlohmann::ordered_json::array()},
            {"normal_stages", nlohmann::ordered_json::array()},
            {"elite_stages", nlohmann::ordered_json::array()},
            {"boss_stages", nlohmann::ordered_json::array()},
            {"battle_skill", std::move(battleSkills)}};
}

}  // namespace testsupport
