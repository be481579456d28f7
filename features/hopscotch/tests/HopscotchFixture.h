#pragma once
// The dice board tests' design data and player.
//
// "h1": normal dice "dice", lucky dice "lucky", a ladder of four prices 10, 20, 30 and 40 food, a purchase limit
// of 6, and four tiles: a plain tile of 5 then 7 food, a star tile of 2 then 4 points, a card-flop tile, and a
// tile of four levels: stars 2, stars 4, 5 food, a card flop. "bare":
// the same with an empty price ladder. "h5": a hero. The dice items' icons are "Items/<id>".

#include <string>

#include <nlohmann/json.hpp>

#include "testsupport/GameDataLoader.h"
#include "testsupport/PlayerDesignData.h"

namespace hopscotch_test {

using Json = nlohmann::ordered_json;

inline Json BoardRow(const std::string& id, bool priced) {
    Json row = Json::parse(R"({"name": "board", "unlock_cost": [],
        "time_schedule": {"view_time_start": 0, "fight_time_start": 100, "fight_time_end": 5000, "view_time_end": 6000},
        "normal_dice": "dice", "lucky_dice": "lucky", "display_name": "board_name", "dice_purchase_limit": 6,
        "plot_yield": [
            {"plot_yield_list": [{"plot_type": 0, "icon": "a", "plot_yield": [[0, 0, ["u", ["p-food", 5]]]]},
                                 {"plot_type": 0, "icon": "a", "plot_yield": [[0, 0, ["u", ["p-food", 7]]]]}]},
            {"plot_yield_list": [{"plot_type": 2, "plot_value": 2, "icon": "s"},
                                 {"plot_type": 2, "plot_value": 4, "icon": "s"}]},
            {"plot_yield_list": [{"plot_type": 1, "icon": "f"}]},
            {"plot_yield_list": [{"plot_type": 2, "plot_value": 2, "icon": "Icons/Star"},
                                 {"plot_type": 2, "plot_value": 4, "icon": "Icons/Star"},
                                 {"plot_type": 0, "icon": "a", "plot_yield": [[0, 0, ["u", ["p-food", 5]]]]},
                                 {"plot_type": 1, "icon": "f"}]}],
        "star_yield": [[{"star_count": 10, "star_reward": [[0, 0, ["u", ["p-food", 1]]]]}]]})");
    row["id"] = id;
    row["normal_dice_cost"] = Json::array();
    if (priced)
        for (int32_t price : {10, 20, 30, 40})
            row["normal_dice_cost"].push_back(Json::array({Json::array({"c", Json::array({"p-food", price})})}));
    return row;
}

inline void AddDesign(testsupport::PlayerDesignData& data) {
    data.Add("Hopscotch", BoardRow("h1", true));
    data.Add("Hopscotch", BoardRow("bare", false));
    for (const char* item : {"dice", "lucky"}) {
        Json row = testsupport::ItemRow(item);
        row["display_name"] = std::string("item_") + item;
        row["icon_path"] = std::string("Items/") + item;
        data.Add("Item", row);
    }
    data.AddHeroBasics();
    data.Add("Hero", testsupport::PlayerDesignData::HeroRow("h5", 3, "0"));
    data.Load();
}

// A player holding the dice and food, with records of the dice board events under "hopscotches".
inline Json Holding(int32_t dice, int32_t lucky, int32_t food, Json records = Json::object()) {
    Json items = Json::object();
    if (dice > 0) items["dice"] = Json{{"id", "dice"}, {"num", dice}};
    if (lucky > 0) items["lucky"] = Json{{"id", "lucky"}, {"num", lucky}};
    return Json{{"id", "p1"}, {"update_time", 1000}, {"food", food}, {"items", items}, {"hopscotches", records}};
}

// A record on tile `index` with `tiles` card levels, all at level 0.
inline Json Record(const std::string& id, int32_t index, int32_t tiles, int32_t bought = 0) {
    Json levels = Json::object();
    for (int32_t t = 0; t < tiles; ++t) levels[std::to_string(t)] = 0;
    return Json{{"id", id},        {"card_levels", levels},      {"current_index", index}, {"item_buy_times", bought},
                {"star_point", 3}, {"multi_rewards", {{"0", 2}}}};
}

}  // namespace hopscotch_test
