/*
 * Accepts the three package commands with an empty reply whatever they carry, pays a claim by its
 * level, and writes a sample package into a player's record. Serve keeps no state, so a repeated
 * claim is paid again.
 */
#include "testsupport/ToadAnswers.h"

#include <string>

#include "testsupport/GameServer.h"

namespace testsupport {

using Json = nlohmann::ordered_json;

void ToadAnswers::Serve(GameServer& server) {
    for (const char* name : {"create_toad_package", "refresh_toad_package", "clear_toad_package"})
        server.Reply(name, Json::object());
    server.Reply("claim_toad_rewards", [](const GameServer::Request& r) {
        const auto level = r.parameters.find("level");
        if (level == r.parameters.end() || !level->is_number_integer() || level->get<int64_t>() < 1)
            return Json{{"status", 124}};
        // Level 3 gives 3 * 20 = 60 gems. The list goes out as JSON text, not as an array.
        const Json gems =
            Json::array({Json::array({"u", Json::array({"p-gem", GemsPerLevel * level->get<int64_t>()})})});
        return Json{{"yield_result", gems.dump()}};
    });
}

void ToadAnswers::AddSamplePackage(Json& player, int64_t serverTime) {
    player["toad_coin"] = SampleCoins;
    player["toad_package_level"] = 1;
    player["toad_package"] = {
        {"end_time", serverTime + SampleSaleSeconds}, {"get_reward_state", false}, {"is_hint", false}};
}

}  // namespace testsupport
