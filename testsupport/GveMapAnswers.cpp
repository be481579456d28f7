#include "testsupport/GveMapAnswers.h"

#include <string>

#include <nlohmann/json.hpp>

#include "testsupport/GameServer.h"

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

}  // namespace

void GveMapAnswers::Serve(GameServer& server) {
    server.Reply("get_gve_stages", [](const GameServer::Request&) {
        Json stages = Json::object();
        for (const SampleStage& stage : kStages)
            stages[stage.id] = {{"id", stage.id}, {"status", 0}, {"hp_percent", 100}, {"monster_id", stage.monster}};
        return Json{{"stages", stages}};
    });
    server.Reply("get_province_reward", [](const GameServer::Request& r) {
        const auto province = r.parameters.find("province_id");
        const std::string id = province != r.parameters.end() && province->is_string() ? province->get<std::string>() : "";
        return Json{{"yield_result", ProvinceYield(id)}};
    });
    server.Reply("get_gve_victory_reward", Json{{"yield_result", R"([["u", ["p-gem", 100]]])"}});
    server.Reply("save_gve_cutscene_state", Json::object());
}

}  // namespace testsupport
