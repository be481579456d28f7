/*
 * Builds JSON for one pass in two places: the ended record written into a new player, and the
 * reply a server gives to each daily collection.
 */
#include "testsupport/PassAnswers.h"

#include <string>

#include <nlohmann/json.hpp>

#include "testsupport/GameServer.h"

namespace testsupport {

using Json = nlohmann::ordered_json;

void PassAnswers::AddEndedPass(Json& player, int64_t serverTime) {
    const int64_t begin = serverTime - EndedPassAge;
    player["passes"][EndedPass] = Json{{"id", EndedPass},       {"begin_time", begin},     {"end_time", 0},
                                       {"collect_time", begin}, {"renew_pop_time", begin}, {"expired_hint", false}};
}

void PassAnswers::Serve(GameServer& server) {
    server.Reply("collect_pass_reward", [](const GameServer::Request& r) {
        const auto pass = r.parameters.find("pass_id");
        const auto time = r.parameters.find("time");
        // A missing parameter, a pass id that is not text or a time that is not an integer gets
        // status 100.
        if (pass == r.parameters.end() || !pass->is_string() || time == r.parameters.end() ||
            !time->is_number_integer())
            return Json{{"status", 100}};
        // Plain braces would turn the "u" pair into an object, {"u": ["p-gem", 20]}; Json::array
        // keeps it the list [["u", ["p-gem", 20]]].
        const Json gems = Json::array({Json::array({"u", Json::array({"p-gem", DailyGems})})});
        return Json{{"yield_result", gems.dump()},
                    {"changed_pass", {{"id", pass->get<std::string>()}, {"collect_time", time->get<int64_t>()}}}};
    });
}

}  // namespace testsupport
