#include "testsupport/GveMapAnswers.h"

#include <string>

#include <nlohmann/json.hpp>

#include "testsupport/GameServer.h"
#include "testsupport/RequestParameters.h"

namespace testsupport {

using Json = nlohmann::ordered_json;

namespace {

// The sample season's stages (content/sample/GVEStage.json) and the monster that holds each.
struct SampleStage {
    const char* id;
    const char* monster;
};
constexpr SampleStage kStages[] = {{"gve_a1", "mon_slime"}, {"gve_a2", "mon_knight"}, {"gve_b1", "mon_golem"}};

// The sample provinces' rewards (content/sample/GVEProvince.json).
std::string ProvinceYield(const std::string& provinceId) {
    if (provinceId == "gve_p1") return R"([["u", ["p-gem", 20]]])";
    if (provinceId == "gve_p2") return R"([["u", ["p-gem", 40]]])";
    return "";
}

// A sample stage as the lock and the fight begin answer it: one wave of its monster on the sample meadow, at full
// health, held by the asking player.
Json LockedStage(const std::string& stageId, const std::string& playerId) {
    std::string monster = "mon_slime";
    for (const SampleStage& stage : kStages)
        if (stageId == stage.id) monster = stage.monster;
    return Json{{"id", stageId},
                {"status", 1},
                {"player_id", playerId},
                {"nickname", "Developer"},
                {"level", 10},
                {"hp_percent", 100},
                {"monster_id", monster},
                {"monsters", Json::array({Json::array({"form_boss", Json::array({monster}), Json::array({5})})}).dump()},
                {"monster_hps", Json::array({Json::array({"form_boss", Json::array({1200})})}).dump()},
                {"total_monster_hps", Json::array({Json::array({"form_boss", Json::array({1200})})}).dump()},
                {"battle_view_id", "view_meadow"},
                {"base_id", "cb_spring"},
                {"score", 100},
                {"contribution", 0}};
}

}  // namespace

void GveMapAnswers::AddCoopTeam(Json& player) {
    const auto team = player.find("teams");
    if (team == player.end() || !team->contains("0")) return;
    player["special_teams"]["4"]["0"] = (*team)["0"];
}

void GveMapAnswers::Serve(GameServer& server) {
    server.Reply("get_gve_stages", [](const GameServer::Request&) {
        Json stages = Json::object();
        for (const SampleStage& stage : kStages)
            stages[stage.id] = {{"id", stage.id}, {"status", 0}, {"hp_percent", 100}, {"monster_id", stage.monster}};
        return Json{{"stages", stages}};
    });
    server.Reply("get_province_reward", [](const GameServer::Request& r) {
        return Json{{"yield_result", ProvinceYield(RequestText(r, "province_id"))}};
    });
    server.Reply("get_gve_victory_reward", Json{{"yield_result", R"([["u", ["p-gem", 100]]])"}});
    server.Reply("save_gve_cutscene_state", Json::object());
    // The stage detail: the lock always succeeds for the asking player; no fight has been recorded yet.
    server.Reply("gve_stage_lock", [](const GameServer::Request& r) {
        return Json{{"stage", LockedStage(RequestText(r, "stage_id"), RequestText(r, "player_id"))}};
    });
    server.Reply("unlock_gve_stage", Json::object());
    server.Reply("get_gve_stage_record", Json{{"records", Json::array()}});
    server.Reply("buy_gve_fight_times", Json{{"gve_energy", 5}, {"gve_buy_times", 1}});
    server.Reply("gve_fight_begin", [](const GameServer::Request& r) {
        return Json{{"seed", 7}, {"stage", LockedStage(RequestText(r, "stage_id"), RequestText(r, "player_id"))}};
    });
    // The HUD's score milestone claim, and the fight end: a won fight kills its stage and earns score and gems,
    // a lost one earns nothing and leaves the stage free.
    server.Reply("get_integral_reward", Json{{"yield_result", R"([["u", ["p-gem", 30]]])"}});
    server.Reply("gve_fight_end", [](const GameServer::Request& r) {
        std::string stageId;
        bool isWin = false;
        if (const auto log = r.parameters.find("log"); log != r.parameters.end() && log->is_object()) {
            if (const auto stage = log->find("StageId"); stage != log->end() && stage->is_string())
                stageId = stage->get<std::string>();
            if (const auto win = log->find("IsWin"); win != log->end() && win->is_boolean()) isWin = win->get<bool>();
        }
        return Json{{"active_type", "0"},
                    {"score", isWin ? 120 : 0},
                    {"stage", {{"id", stageId}, {"status", isWin ? 3 : 0}, {"hp_percent", isWin ? 0 : 100}}},
                    {"yield_result", isWin ? R"([["u", ["p-gem", 15]]])" : ""}};
    });
}

}  // namespace testsupport
