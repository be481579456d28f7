// The development server's equipment and lucky loot answers on a stored player: each refusal with the code the
// client's own rule check gives, and each allowed request changing the player once with the reply the client's
// command reads: the wear moving a piece between heroes for its take-off cost, the lock, the enhance failing into its
// countervail and then succeeding, the evolve, the enchanting and the refine of the line it opened, the
// decompose yield, the trade-up and the lucky loot opening.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/StaticResetRegistry.h"
#include "testsupport/EquipmentAnswers.h"
#include "testsupport/GameServer.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Json = nlohmann::ordered_json;
using testsupport::EquipmentAnswers;

// "sw" is a three-star weapon whose step 1 opens at level 2 for two stones and one three-star piece; "sw4" the
// four-star weapon it trades up to; "hm" a three-star helmet; "ar" a two-star armour. Success is certain at
// level 1 and 90 % at level 2; a refine keeping no line costs 5 gems; a three-star piece comes off for 2 gems.
Json Piece(const std::string& id, const std::string& design, const std::string& hero = "", int32_t level = 1) {
    return Json{{"id", id},        {"base_id", design}, {"hero_id", hero}, {"level", level},
                {"evolve_num", 0}, {"lock", false},     {"enchants", Json::object()}};
}

class EquipmentAnswersTest : public ::testing::Test {
protected:
    void SetUp() override {
        data.Add("EquipmentSetting", Json::parse(R"({"id": "0", "name": "equipment", "power": "Level",
            "hero_power_calculation": "SumEquipmentPower", "max_level": "Star", "disintegration_yield": "SumCost + Star",
            "success_rate": "11000 - Level * 1000", "refresh_equipment_effect_cost": {"3_0": [["c", ["p-gem", 5]]]},
            "equipment_take_off_consume": {"3": [["c", ["p-gem", 2]]]}, "lv_up_cost": "Level",
            "lv_up_cost_item": "stone", "lv_up_rate_display": [], "rare_equipment": 4, "success_gold_cost": "Cost * 3"})"));
        for (const auto& [id, part, star] : std::vector<std::tuple<std::string, int32_t, int32_t>>{
                 {"sw", 1, 3}, {"sw4", 1, 4}, {"hm", 2, 3}, {"ar", 3, 2}}) {
            Json row = testsupport::PlayerDesignData::EquipmentRow(id, part, star);
            row["break_through"].push_back(Json{{"break_through_level", 2},
                                                {"equipment_effect_counts", 1},
                                                {"break_through_cost", Json::parse(R"([["c", ["i-stone", 2]]])")},
                                                {"equipment_effect_cost", {{"EquipmentNum", 1}, {"EquipmentStar", 3}}}});
            data.Add("Equipment", row);
        }
        data.Add("EquipmentBuff", testsupport::PlayerDesignData::EquipmentBuffRow("e_atk", false, "10", "ha-eq_attack_bonus"));
        data.Add("EquipmentBuff", testsupport::PlayerDesignData::EquipmentBuffRow("e_hp", false, "50", "ha-eq_health_bonus"));
        data.Add("EquipmentExchangeEvent", Json{{"id", "0"}, {"name", "0"}, {"once_times", 1}, {"refresh_duration", 3600}});
        data.Add("EquipmentExchangeItem", Json::parse(R"({"id": "x3", "name": "x3", "cost": [["c", ["p-gem", 20]]],
            "input_equipments": ["sw", "hm"], "exchange_type": "0", "guarantee_times": {}})"));
        for (const auto& [id, type, cost] : std::vector<std::tuple<std::string, std::string, int32_t>>{
                 {"stone", "2", 0}, {"chest", "4", 2}})
            data.Add("Item", Json{{"id", id},         {"name", id},        {"battle_num", 0},       {"description", ""},
                                  {"display_name", id}, {"icon_path", ""}, {"max_num", 999},         {"skill", ""},
                                  {"use", ""},         {"loot_info", ""},   {"star", 1},             {"subtype", "0"},
                                  {"tap_to_use", 1},   {"red_point", 0},    {"type", type},          {"lucky_cost_num", cost},
                                  {"show_owned_number", 0}, {"order", 0},   {"display_type", "3"}});
        data.Load();
        player = Json{{"heroes", {{"h1", {{"id", "h1"}}}, {"h2", {{"id", "h2"}}}}},
                      {"channel_gem", {{"free", 30}, {"google", 5}}},
                      {"items", {{"stone", {{"id", "stone"}, {"num", 3}}}, {"chest", {{"id", "chest"}, {"num", 5}}}}},
                      {"equipments",
                       {{"e1", Piece("e1", "sw")},
                        {"e2", Piece("e2", "sw", "h2")},
                        {"e3", Piece("e3", "hm")},
                        {"e4", Piece("e4", "ar")}}}};
        EquipmentAnswers::Serve(
            server,
            [this](const std::string& id, const EquipmentAnswers::Change& change) {
                Json grants = Json::array();
                if (id != "p1") return Json{{"status", EquipmentAnswers::RefusedStatus}};
                // Kept unless refused, as the development server's store does.
                Json changed = player;
                Json reply = change(changed, grants);
                if (reply.value("status", 0) == 0) player = changed;
                return reply;
            },
            [] { return int64_t{1000}; });
    }
    void TearDown() override { StaticResetRegistry::ResetAll(); }

    Json Ask(const std::string& name, Json parameters) {
        if (!parameters.contains("player_id")) parameters["player_id"] = "p1";
        // The framed reply's members without the frame's own: a success reads as the reply function's object.
        Json reply = server.Answer({1, name, std::move(parameters), ++sequence});
        Json members = reply.is_array() && reply.size() == 2 ? reply[1] : Json::object();
        members.erase("sequence_id");
        if (members.value("status", 0) == 0) members.erase("status");
        return members;
    }
    static int32_t Status(const Json& reply) { return reply.value("status", 0); }
    Json& PieceOf(const std::string& id) { return player["equipments"][id]; }
    int64_t Stones() { return player["items"]["stone"]["num"].get<int64_t>(); }
    int64_t Gems() { return player["channel_gem"]["free"].get<int64_t>() + player["channel_gem"]["google"].get<int64_t>(); }

    testsupport::PlayerDesignData data;
    testsupport::GameServer server;
    Json player;
    int64_t sequence = 0;
};

TEST_F(EquipmentAnswersTest, RefusalsCarryTheCodesOfTheClientsRuleChecks) {
    PieceOf("e3")["lock"] = true;
    PieceOf("e4")["level"] = 2;  // the two-star armour at its maximum level
    const Json before = player;
    struct Case {
        const char* name;
        Json parameters;
        int32_t status;
    };
    const std::vector<Case> cases{
        {"hero_equip", {{"equipment_ids", {"e1"}}, {"hero_id", "h9"}}, EquipmentAnswers::HeroNotAvailableStatus},
        {"hero_equip", {{"equipment_ids", {"e1", "e9"}}, {"hero_id", "h1"}}, EquipmentAnswers::EquipmentNonExistentStatus},
        {"hero_equip", {{"equipment_ids", {"e2"}}, {"hero_id", "h2"}}, EquipmentAnswers::EquipmentWearRepeatStatus},
        {"equipment_lock", {{"equipment_id", "e9"}, {"lock", true}}, EquipmentAnswers::EquipmentNonExistentStatus},
        {"equipment_destroy", {{"equipment_ids", Json::array()}}, EquipmentAnswers::CostCheckFailedStatus},
        {"equipment_destroy", {{"equipment_ids", {"e1", "e3"}}}, EquipmentAnswers::EquipmentIsLockStatus},
        {"equipment_destroy", {{"equipment_ids", {"e9", "e3"}}}, EquipmentAnswers::EquipmentNonExistentStatus},
        {"equipment_enhance", {{"equipment_id", "e4"}, {"ensure_success", false}},
         EquipmentAnswers::EquipmentCanNotEnhanceStatus},
        {"equipment_evolve", {{"equipment_id", "e1"}}, EquipmentAnswers::EquipmentCanNotEvolveStatus},
        {"equipment_refresh_enchants", {{"equipment_id", "e1"}, {"enchants_indexs", Json::array()}},
         EquipmentAnswers::EquipmentNoRefiningCountStatus},
        {"equipment_refresh_enchants", {{"equipment_id", "e1"}, {"enchants_indexs", {"0"}}},
         EquipmentAnswers::EquipmentCanNotRefiningStatus},
        // Not yet evolved to the step whose line it would open.
        {"equipment_unlock_enchants", {{"equipment_id", "e1"}, {"consume_ids", {"e3"}}},
         EquipmentAnswers::EquipmentCanNotEvolveStatus},
        // No exchange record asked for yet.
        {"exchange_equipment_up", {{"equip_id", "e1"}, {"base_id", "0"}}, EquipmentAnswers::EquipmentExchangeLockedStatus},
        // Five chests hold two openings of two.
        {"open_conditional_loot", {{"item_id", "chest"}, {"item_num", 3}}, EquipmentAnswers::CostCheckFailedStatus},
    };
    for (const Case& c : cases) EXPECT_EQ(Status(Ask(c.name, c.parameters)), c.status) << c.name << " " << c.parameters;
    EXPECT_EQ(player, before) << "a refusal changes nothing";
    EXPECT_EQ(Status(Ask("hero_equip", {{"equipment_ids", {"e1"}}, {"hero_id", "h1"}, {"player_id", "p2"}})),
              EquipmentAnswers::RefusedStatus);
}

TEST_F(EquipmentAnswersTest, AWearMovesThePieceAndAnEnhanceFailsIntoItsCountervailThenSucceeds) {
    // e2 moves from h2 to h1 for its take-off cost, paid from the paid gems first.
    EXPECT_EQ(Ask("hero_equip", {{"equipment_ids", {"e2"}}, {"hero_id", "h1"}}),
              (Json{{"equipment_ids", {"e2"}}, {"hero_id", "h1"}}));
    EXPECT_EQ(PieceOf("e2")["hero_id"], "h1");
    EXPECT_EQ(player["channel_gem"], (Json{{"free", 30}, {"google", 3}}));
    // e1 then frees h1's weapon part: h1's e2 comes off for its cost too.
    EXPECT_EQ(Status(Ask("hero_equip", {{"equipment_ids", {"e1"}}, {"hero_id", "h1"}})), 0);
    EXPECT_EQ(PieceOf("e1")["hero_id"], "h1");
    EXPECT_EQ(PieceOf("e2")["hero_id"], "");
    EXPECT_EQ(Gems(), 31);
    EXPECT_EQ(Ask("equipment_lock", {{"equipment_id", "e3"}, {"lock", true}}),
              (Json{{"equipment_id", "e3"}, {"lock", true}}));
    EXPECT_EQ(PieceOf("e3")["lock"], true);

    // Level 1 is certain for one stone; level 2 (90 %) fails, gives one of its two stones back and builds the
    // countervail, which makes the next try certain. The step due at level 2 is evolved first, for two stones.
    EXPECT_EQ(Ask("equipment_enhance", {{"equipment_id", "e1"}, {"ensure_success", false}}),
              (Json{{"success", true}, {"bonus", false}, {"countervail_rate", 0}, {"return_yield", nullptr}}));
    EXPECT_EQ(PieceOf("e1")["level"], 2);
    EXPECT_EQ(Stones(), 2);
    EXPECT_EQ(Status(Ask("equipment_enhance", {{"equipment_id", "e1"}, {"ensure_success", false}})),
              EquipmentAnswers::EquipmentCanNotEnhanceStatus);
    // The step adds the piece's first slot, which it fills with a line of the first kind.
    const Json line{{"base_id", "e_atk"}, {"percentage", 50}};
    EXPECT_EQ(Ask("equipment_evolve", {{"equipment_id", "e1"}}), (Json{{"enchants", {{"0", line}}}}));
    EXPECT_EQ(PieceOf("e1")["evolve_num"], 1);
    EXPECT_EQ(PieceOf("e1")["enchants"], (Json{{"0", line}}));
    EXPECT_EQ(Stones(), 0);
    // Without stones the enhance is short of its item.
    EXPECT_EQ(Status(Ask("equipment_enhance", {{"equipment_id", "e1"}, {"ensure_success", false}})), 120);
    player["items"]["stone"]["num"] = 4;
    const Json failed = Ask("equipment_enhance", {{"equipment_id", "e1"}, {"ensure_success", false}});
    EXPECT_EQ(failed["success"], false);
    EXPECT_EQ(failed["countervail_rate"], 9000);
    EXPECT_EQ(failed["return_yield"], Json::parse(R"([["u", ["i-stone", 1]]])"));
    EXPECT_EQ(PieceOf("e1")["level"], 2);
    EXPECT_EQ(PieceOf("e1")["level_up_fail_times"], 1);
    EXPECT_EQ(Stones(), 3);
    EXPECT_EQ(Ask("equipment_enhance", {{"equipment_id", "e1"}, {"ensure_success", false}})["success"], true);
    EXPECT_EQ(PieceOf("e1")["level"], 3);
    EXPECT_EQ(PieceOf("e1")["countervail_rate"], 0);
    EXPECT_EQ(PieceOf("e1")["level_up_fail_times"], 0);
}

TEST_F(EquipmentAnswersTest, TheEnchantingOpensTheStepsLineWhichTheRefineRerollsForItsCost) {
    PieceOf("e1")["level"] = 2;
    PieceOf("e1")["evolve_num"] = 1;
    EXPECT_EQ(Status(Ask("equipment_unlock_enchants", {{"equipment_id", "e1"}, {"consume_ids", {"e3", "e4"}}})),
              EquipmentAnswers::CostCheckFailedStatus)
        << "the step takes one piece";
    EXPECT_EQ(Status(Ask("equipment_unlock_enchants", {{"equipment_id", "e1"}, {"consume_ids", {"e2"}}})),
              EquipmentAnswers::RefusedStatus)
        << "a worn piece is not sacrificed";
    const Json opened = Ask("equipment_unlock_enchants", {{"equipment_id", "e1"}, {"consume_ids", {"e3"}}});
    EXPECT_EQ(opened["equipment_id"], "e1");
    EXPECT_EQ(opened["enchants"], (Json{{"0", {{"base_id", "e_atk"}, {"percentage", 50}}}}));
    EXPECT_FALSE(player["equipments"].contains("e3"));
    EXPECT_EQ(PieceOf("e1")["enchants"], opened["enchants"]);

    // The refine of its one line keeps none: the cost of "3_0", and the next kind.
    const Json refined = Ask("equipment_refresh_enchants",
                             {{"equipment_id", "e1"}, {"enchants_indexs", {"0"}}, {"refresh_value", false}});
    EXPECT_EQ(refined, (Json{{"enchants", {{"0", {{"base_id", "e_hp"}, {"percentage", 76}}}}}}));
    EXPECT_EQ(PieceOf("e1")["enchants"], refined["enchants"]);
    EXPECT_EQ(Gems(), 30);
    EXPECT_EQ(Status(Ask("equipment_refresh_enchants", {{"equipment_id", "e1"}, {"enchants_indexs", {"1"}}})),
              EquipmentAnswers::EquipmentCanNotRefiningStatus)
        << "a slot the piece lacks";
}

TEST_F(EquipmentAnswersTest, DecomposeTradeUpAndLuckyLootPayWhatTheirRepliesShow) {
    // e3 at level 2 had one stone spent on it: the yield is that plus its star.
    PieceOf("e3")["level"] = 2;
    const Json broken = Ask("equipment_destroy", {{"equipment_ids", {"e3", "e4"}}});
    EXPECT_EQ(broken["yield_result"], Json::parse(R"([["u", ["i-stone", 6]]])"));
    EXPECT_EQ(Stones(), 9);
    EXPECT_FALSE(player["equipments"].contains("e3"));
    EXPECT_FALSE(player["equipments"].contains("e4"));

    // The exchange record first, then one trade of e1 for the four-star weapon, for 20 gems.
    const Json record = Ask("create_exchange_equipment_up", {{"base_id", "0"}});
    EXPECT_EQ(record["equipment_up"],
              (Json{{"id", "0"}, {"next_refresh_time", 4600}, {"remain_times", 1}, {"guarantee_times", Json::object()}}));
    const Json traded = Ask("exchange_equipment_up", {{"equip_id", "e1"}, {"base_id", "0"}});
    EXPECT_EQ(traded["equipments"], (Json{{"eq1", "sw4"}}));
    EXPECT_EQ(traded["equipment_up"]["remain_times"], 0);
    EXPECT_FALSE(player["equipments"].contains("e1"));
    EXPECT_EQ(PieceOf("eq1")["base_id"], "sw4");
    EXPECT_EQ(PieceOf("eq1")["level"], 1);
    EXPECT_EQ(Gems(), 15);
    EXPECT_EQ(Status(Ask("exchange_equipment_up", {{"equip_id", "e2"}, {"base_id", "0"}})),
              EquipmentAnswers::EquipmentExchangeLockedStatus)
        << "no trade left";

    // Two openings of two chests each.
    const Json loot = Ask("open_conditional_loot", {{"item_id", "chest"}, {"item_num", 2}});
    EXPECT_EQ(loot["yield_result"], (Json::array({Json::array({"u", Json::array({"p-gem", 20})}),
                                                   Json::array({"u", Json::array({"i-item_equip_stone", 2})})})));
    EXPECT_EQ(player["items"]["chest"]["num"], 1);
    EXPECT_EQ(player["channel_gem"]["free"], 15 + 20);
}

}  // namespace
