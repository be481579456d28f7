#include "testsupport/ArmsRaceAnswers.h"

#include <string>

#include <nlohmann/json.hpp>

#include "testsupport/GameServer.h"
#include "testsupport/RankingAnswers.h"

namespace testsupport {

using Json = nlohmann::ordered_json;

namespace {

std::string BaseId(const GameServer::Request& request) {
    const auto it = request.parameters.find("base_id");
    return it != request.parameters.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

void ArmsRaceAnswers::Serve(GameServer& server) {
    server.Reply("refresh_arms_race", [](const GameServer::Request& r) {
        return Json{{"arms_race",
                     {{"id", BaseId(r)},
                      {"multi_rewards", {{"0", 1}}},
                      {"score", 150},
                      {"view_end_time", 0},
                      {"draw_score", 40},
                      {"exchange_score", 60},
                      {"acquire_score", 50}}}};
    });
    server.Reply("get_arms_race_ranking_info", [](const GameServer::Request& r) {
        const auto player = r.parameters.find("player_id");
        const std::string self = player != r.parameters.end() && player->is_string() ? player->get<std::string>() : "";
        return Json{{"player_rank_list", Json::array({RankingAnswers::PlayerEntry("s1", "Aster", "900", 1700000000),
                                                      RankingAnswers::PlayerEntry("s2", "Birch", "400", 1700003600),
                                                      RankingAnswers::PlayerEntry(self, "You", "150", 1700007200)})},
                    {"ranking", 2},
                    {"score", 150}};
    });
    server.Reply("claim_arms_race_rewards",
                 Json{{"yield_result", Json::array({Json::array({"u", Json::array({"p-food", 500})})})},
                      {"heroes", nullptr},
                      {"troops", nullptr},
                      {"equipments", nullptr}});
}

}  // namespace testsupport
