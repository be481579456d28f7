/*
 * Builds table rows for tests as ordered JSON objects, whose keys keep the order they are written
 * in here. The functions share no state, and their order of calls is free. Rows refer to one
 * another by id strings alone, and no id is looked up here, so the caller supplies the referenced
 * rows itself. Most rows reuse the id as their name, and fields a caller cannot set get fixed
 * values such as empty lists or zero.
 */
#include "testsupport/CampaignRows.h"

namespace testsupport {

using Json = nlohmann::ordered_json;

Json SeasonRow(const std::string& id, const Texts& provinces) {
    return Json{{"id", id}, {"name", id}, {"provinces", provinces}};
}

// The dialogue ids are derived from the province id: "p1" gets "p1_start" and "p1_end".
Json ProvinceRow(const std::string& id, const Texts& stages, int32_t durationTime, const Texts& dailyQuestIcons) {
    return Json{{"id", id},
                {"name", id},
                {"stages", stages},
                {"duration_time", durationTime},
                {"start_dialogue", id + "_start"},
                {"end_dialogue", id + "_end"},
                {"daily_quest_unlock_level", Json::array()},
                {"daily_quest_icon_paths", dailyQuestIcons},
                {"daily_quest_element_color", "0"}};
}

Json BattleLayoutRow(const std::string& id, const Texts& monsters, const Texts& bosses) {
    // Starts as an explicit array so that a layout without monsters carries an empty list, not
    // null.
    Json enemies = Json::array();
    // Monsters keep the caller's order and equal odds; one named twice gets two entries.
    for (const std::string& monster : monsters) enemies.push_back({{"monster", monster}, {"odds", 1}});
    return Json{{"id", id},
                {"name", id},
                {"max_wave", 1},
                {"enemies", std::move(enemies)},
                {"formation", Json::array()},
                {"boss_wave_formation", {{"formation", ""}, {"enemy_id", Json::array()}, {"weight", 1}}},
                {"boss_id", bosses},
                {"bg_top", ""},
                {"bg_bottom", ""},
                {"bg_tint", ""},
                {"bg_top_img", ""},
                {"top_effect", ""}};
}

Json RomanceRow(const std::string& id, const std::string& chapter, int32_t order) {
    return Json{{"id", id}, {"name", id}, {"chapter", chapter}, {"order", order}};
}

// The easy provinces go under "quest_list", the only province list this row has.
Json QuestSetRow(const std::string& id, int64_t startTime, int64_t interval, const Texts& easy, int32_t type) {
    return Json{{"id", id},           {"name", id},           {"start_time", startTime},
                {"quest_list", easy}, {"interval", interval}, {"type", type}};
}

Json DailyQuestSetRow(const std::string& id, int64_t startTime, int64_t endTime,
                      const std::vector<std::vector<Texts>>& weeks) {
    Json list = Json::array();
    // The position in weeks becomes the week type, so the order of the argument matters: three
    // entries get "week_enum" 0, 1 and 2. An empty inner list still takes its number.
    for (size_t i = 0; i < weeks.size(); ++i) list.push_back({{"week_enum", i}, {"provinces_list", weeks[i]}});
    return Json{{"id", id}, {"name", id}, {"start_time", startTime}, {"end_time", endTime}, {"week_list", list}};
}

// The window is read by position and its order is not checked. The outer braces around it make
// "schedule" an array of one object, not the object itself.
Json SeasonEventRow(const std::string& id, const std::array<int64_t, 4>& window, const Texts& seasons) {
    return Json{{"id", id},
                {"name", id},
                {"schedule",
                 {{{"view_time_start", window[0]},
                   {"fight_time_start", window[1]},
                   {"fight_time_end", window[2]},
                   {"view_time_end", window[3]}}}},
                {"seasons", seasons},
                {"event_loot_shown", Json::object()},
                {"scheduled_summon", Json::array()},
                {"scheduled_ad_info", Json::array()},
                {"scheduled_preview_hero", Json::array()},
                {"extra_limit", Json::array()},
                {"event_special_loot_shown", Json::object()},
                {"extra_special_limit", Json::array()},
                {"fight_cost_reduce", 0}};
}

Json ItemLimitRow(const std::string& item, int32_t num, int32_t cd) {
    return Json{{"item", item}, {"num", num}, {"CD", cd}, {"show_limit", true}, {"desc", ""}};
}

Json SpQuestSetRow(const std::string& id, int64_t startTime, int64_t endTime, const Texts& seasons) {
    return Json{{"id", id},
                {"name", id},
                {"start_time", startTime},
                {"end_time", endTime},
                {"season_list", seasons},
                {"choose_count", 1},
                {"popup_times", 0},
                {"popup_cd", 0}};
}

Json SpSeasonRow(const std::string& id, const std::vector<std::pair<int64_t, std::string>>& schedule) {
    // Steps stay in the caller's order, unsorted: {{0, "a"}, {86400, "b"}} gives two steps, the
    // second with a "start_limit" of 86400. The single province is wrapped in a list.
    Json steps = Json::array();
    for (const auto& [startLimit, province] : schedule)
        steps.push_back({{"start_limit", startLimit}, {"province", Texts{province}}});
    return Json{{"id", id},
                {"name", id},
                {"show_item", Json::array()},
                {"show_boss", Json::array()},
                {"schedules", {{{"difficulty_name", "easy"}, {"province_schedule", std::move(steps)}}}}};
}

Json SpProvinceRow(const std::string& id, const Texts& stages) {
    return Json{{"id", id}, {"name", id}, {"stages", stages}};
}

}  // namespace testsupport
