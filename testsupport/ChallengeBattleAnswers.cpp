#include "testsupport/ChallengeBattleAnswers.h"

#include <string>

#include <nlohmann/json.hpp>

#include "testsupport/GameServer.h"
#include "testsupport/RewardAnswers.h"

namespace testsupport {

void ChallengeBattleAnswers::Serve(GameServer& server) {
    using Json = nlohmann::ordered_json;
    server.Reply("challenge_battle_begin", [](const GameServer::Request&) { return Json{{"seed", Seed}}; });
    server.Reply("challenge_battle_end", [](const GameServer::Request& r) {
        const auto log = r.parameters.find("log");
        const bool won = log != r.parameters.end() && log->is_object() && log->value("IsWin", false);
        Json yield = Json::array();
        if (won) {
            yield.push_back(Json::array({"u", Json::array({"p-food", WinFood})}));
            yield.push_back(Json::array({"u", Json::array({"p-exp", WinExp})}));
            yield.push_back(Json::array({"u", Json::array({"i-1115", WinCoins})}));
        }
        return Paid(std::move(yield));
    });
}

}  // namespace testsupport
