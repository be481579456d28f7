#pragma once
// The lucky draw tests' design data and player, on the loopback game server.
//
// "d": single draws in two tiers of two alternatives, [2 tickets | 3 food] then [4 tickets | 1 key]; ten-draws
// in one tier [20 tickets | 30 food] followed by a tier without alternatives; discounts [80, 50]; refresh
// prices 5 food then 10 food; the coupon "coupon"; a closing draw (draw off) on the jackpot "pot" of three
// cells whose key cell is 1. "plain": a single-draw tier without alternatives, no ten-draw prices, no
// refresh prices and no coupon. "res": [9 tickets | 3 food] for single draws and [9 tickets | 1 food] for
// ten-draws at full price. "cut": [100 tickets | 300 food] for single draws at a base discount of 75. "keyed" and
// "all": "d" with the conditional refresh on its key cell or on every cell. "a1": a cumulative-recharge reward of "d"
// at 300 and 680 points, sold as "sku_a" and "sku_b". "h5", "t3" and "e2": a hero, a troop and an equipment piece.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "net/CommonData.h"
#include "net/records/RecordJson.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/PlayerDesignData.h"
#include "ui/respond/tests/RespondServerFixture.h"

namespace luckydraw_test {

using Json = nlohmann::ordered_json;

inline Json Price(const char* id, int32_t number) {
    return Json::array({Json::array({"c", Json::array({id, number})})});
}

inline Json DrawRow(const std::string& id, bool full) {
    Json row{{"id", id},
             {"name", id},
             {"event_time", Json::parse(R"([{"view_time_start": 0, "fight_time_start": 100, "fight_time_end": 500,
                 "view_time_end": 600}, {"view_time_start": 600, "fight_time_start": 700, "fight_time_end": 3000,
                 "view_time_end": 3600}])")},
             {"op_area", Json::array()},
             {"purchase_discount", Json::array()},
             {"daily_refresh_prices", Json::array()},
             {"purchase_price", Json::array({Json::array()})},
             {"purchase_ten_price", Json::array()}};
    if (!full) return row;
    row["purchase_price"] = Json::array({Json::array({Price("i-ticket", 2), Price("p-food", 3)}),
                                         Json::array({Price("i-ticket", 4), Price("i-key", 1)})});
    row["purchase_ten_price"] = Json::array({Json::array({Price("i-ticket", 20), Price("p-food", 30)}), Json::array()});
    row["purchase_discount"] = Json::array({80, 50});
    row["daily_refresh_prices"] = Json::array({Price("p-food", 5), Price("p-food", 10)});
    row["refresh_item"] = "coupon";
    row["draw_off"] = true;
    row["purchase_item"] = "ticket";
    row["info_title_key"] = "draw_title";
    row["info_desc_key"] = "draw_desc";
    row["system_refresh_regular"] = 1;
    row["system_refresh_clock"] = 3600;
    row["system_refresh_now"] = 1;
    row["manually_refresh"] = 1;
    row["manual_refresh_times"] = 2;
    return row;
}

inline void AddDesign(testsupport::PlayerDesignData& data) {
    data.Add("EventDraw", DrawRow("d", true));
    data.Add("EventDraw", DrawRow("plain", false));
    Json res = DrawRow("res", false);
    res["purchase_price"] = Json::array({Json::array({Price("i-ticket", 9), Price("p-food", 3)})});
    res["purchase_ten_price"] = Json::array({Json::array({Price("i-ticket", 9), Price("p-food", 1)})});
    data.Add("EventDraw", res);
    Json cut = DrawRow("cut", false);
    cut["purchase_price"] = Json::array({Json::array({Price("i-ticket", 100), Price("p-food", 300)})});
    cut["purchase_discount"] = Json::array({75});
    data.Add("EventDraw", cut);
    for (const auto& [id, condition] : {std::pair{"keyed", 1}, std::pair{"all", 0}}) {
        Json row = DrawRow(id, true);
        row["manual_refresh_onoff"] = true;
        row["manual_refresh_condition"] = condition;
        data.Add("EventDraw", row);
    }
    data.Add("AccrueReward", Json{{"id", "a1"},
                                  {"name", "a1"},
                                  {"gem_point_count", {300, 680}},
                                  {"sku", {"sku_a", "sku_b"}},
                                  {"event_draw", "d"},
                                  {"event_time", {{"view_time_start", 0}, {"view_time_end", 5000}}}});
    data.Add("AccrueReward", Json{{"id", "a0"},
                                  {"name", "a0"},
                                  {"gem_point_count", {100}},
                                  {"event_draw", "res"},
                                  {"event_time", {{"view_time_start", 0}, {"view_time_end", 5000}}}});
    data.Add("JackPot", Json::parse(R"({"id": "pot", "key_item_index": [1], "jackpot_item": [
        [["u", ["p-food", 1]]], [["u", ["p-food", 2]]], [["u", ["p-food", 3]]]]})"));
    data.Add("JackPot", Json::parse(R"({"id": "none", "key_item_index": [], "jackpot_item": []})"));
    for (const char* item : {"ticket", "key", "coupon"}) {
        Json row = testsupport::ItemRow(item);
        row["icon_path"] = std::string("Icons/") + item;
        data.Add("Item", row);
    }
    data.AddHeroBasics();
    data.Add("Hero", testsupport::PlayerDesignData::HeroRow("h5", 3, "0"));
    data.Add("Troop", testsupport::PlayerDesignData::TroopRow("t3", 2, 3));
    data.AddEquipmentBasics();
    data.Add("Equipment", testsupport::PlayerDesignData::EquipmentRow("e2", 1, 3));
    data.Load();
}

// Stores the state of a draw as a reply would.
inline void State(const Json& state) {
    auto draw = std::make_shared<EventDraw>();
    record_json::ReadChecked(state, *draw);
    CommonData::EventDrawData.insert_or_assign(draw->BaseId, draw);
}

inline Json Holding(int32_t tickets, int32_t keys, int32_t coupons, int32_t food) {
    Json items = Json::object();
    const auto add = [&](const char* id, int32_t n) {
        if (n > 0) items[id] = Json{{"id", id}, {"num", n}};
    };
    add("ticket", tickets);
    add("key", keys);
    add("coupon", coupons);
    return Json{{"id", "p1"}, {"update_time", 1000}, {"food", food}, {"items", items}};
}

}  // namespace luckydraw_test
