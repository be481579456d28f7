/*
 * Turns a few loops of names into linked design rows, and builds titan records that point at them.
 * Each name leads from stage to view to boss, so a record with stage id "now_stage" resolves
 * through "now_view" to the monster "now_boss". Add only queues the rows: a test that reads them
 * through the game's design data adds them first and loads afterwards. TitanJson needs no loaded
 * data, so it can also name a stage that no row defines.
 */
#pragma once
// The design data the titan tests share: three titan stages ("now", "old" and the rare "rare"), each with a
// battle view whose first boss is "<name>_boss", the bosses' stats (health 100 per level, so level 0 has none),
// the titan setting's star lists {3: [5, 7], 2: [], 4: [7, 9]} and the rare titan's buff and loot.

#include <string>

#include <nlohmann/json.hpp>

#include "testsupport/BattleFixture.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/StageRows.h"

namespace titan_rows {

using Json = nlohmann::ordered_json;

inline void Add(testsupport::PlayerDesignData& data) {
    // All the bosses share this attribute row. The third formula is the health, so a level 5 boss
    // has 100 * 5 = 500.
    data.Add("HeroAttributes", Json{{"id", "attr_titan"},
                                    {"name", "attr_titan"},
                                    {"attr_formulas", Json::array({Json::array({"10 * level", "1", "100 * level"})})}});
    // The type decides more than a label here: 6 makes the loop below add the buff and loot
    // fields, 5 leaves them out.
    const struct {
        const char* name;
        ElementEnum element;
        int32_t type;
    } titans[] = {{"now", ElementEnum::Yellow, 5}, {"old", ElementEnum::Purple, 5}, {"rare", ElementEnum::Red, 6}};
    for (const auto& titan : titans) {
        const std::string name = titan.name;
        data.Add("Stage", testsupport::StageRow(name + "_stage", name + "_view"));
        Json view = testsupport::BattleViewRow(name + "_view", 1, Json::array(), Json::array(),
                                               {{"formation", "f"}, {"enemy_id", {name + "_boss"}}, {"weight", 1}});
        // The same id stands in the formation's enemy_id and in boss_id, so the enemy fought and
        // the boss looked up are one monster.
        view["boss_id"] = Json::array({name + "_boss"});
        data.Add("BattleView", view);
        Json monster = testsupport::MonsterRow(name + "_boss", titan.element, titan.type);
        monster["attributes"] = "attr_titan";
        monster["display_name"] = "titan_" + name;
        monster["active_skill"] = "skill_" + name;
        if (titan.type == 6) {
            monster["premier_buff"] = "buff_rare";
            monster["rare_loot"] = "item_rare";
            monster["guaranteed_loot_show"] = "item_sure";
        }
        data.Add("Monster", monster);
    }
    data.Add("StageModesData", testsupport::StageModeRow("mode0", {}));
    // The ids the rare boss refers to get rows of their own from here on; without them its buff
    // and loot would point at nothing.
    data.Add("BattleBuff", testsupport::BuffRow("buff_rare", {}));
    Json rare = testsupport::ItemRow("item_rare");
    rare["star"] = 4;
    rare["icon_path"] = "Icons/item_rare";
    data.Add("Item", rare);
    data.Add("Item", testsupport::ItemRow("item_sure"));
    // The ordered Json type keeps the lists in the order written. That matters for level 7, which
    // is in two of them.
    data.Add("TitanSetting", Json{{"id", "1"},
                                  {"name", "titan"},
                                  {"titan_drama", "drama_titan"},
                                  {"titan_star_level", {{"3", {5, 7}}, {"2", Json::array()}, {"4", {7, 9}}}}});
}

// A titan record as the server sends it.
inline Json TitanJson(const std::string& stage, const std::string& oldStage, float hp, float oldHp, int32_t level,
                      int32_t oldLevel, int32_t state) {
    // The times are fixed small numbers, and both maps start empty; a test that needs a live
    // countdown, damages or hits overwrites these keys.
    return Json{
        {"modes_data_id", "mode0"}, {"stage_id", stage}, {"old_stage_id", oldStage},  {"hp", hp},
        {"old_hp", oldHp},          {"level", level},    {"old_level", oldLevel},     {"state", state},
        {"end_time", 5000},         {"pos", 1},          {"damages", Json::object()}, {"hit_records", Json::object()},
        {"cycle_begin_time", 100}};
}

}  // namespace titan_rows
