/*
 * Registers canned replies on a GameServer for the account commands. The two bindings get a fixed
 * empty object, while the other two run a handler on each request that copies the request's player
 * id into the answer. Nothing is stored between requests.
 */
#include "testsupport/AccountAnswers.h"

#include <cstdint>

#include <nlohmann/json.hpp>

#include "testsupport/GameServer.h"

namespace testsupport {

namespace {

// A missing or non-string player_id gives an empty string, so the handlers below still answer
// instead of throwing.
std::string PlayerIdOf(const GameServer::Request& request) {
    const auto it = request.parameters.find("player_id");
    return it != request.parameters.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

void AccountAnswers::Serve(GameServer& server, int64_t serverTime) {
    using Json = nlohmann::ordered_json;
    server.Reply("bind_gpgs_email", Json::object());
    server.Reply("bind_fb_id", Json::object());
    // serverTime is captured by value, so login_time stays the same however late the request
    // comes.
    server.Reply("get_own_players", [serverTime](const GameServer::Request& request) {
        const Json character = {
            {"player_id", PlayerIdOf(request)}, {"name", "You"},           {"level", 1}, {"avatar", "1-1-1"},
            {"kingdom_id", HomeKingdom},        {"login_time", serverTime}};
        // The other kingdom opened a day later, so its protection lasts longer.
        return Json{{"player_data", {{HomeKingdom, character}}},
                    {"kingdom_protect_time", {{HomeKingdom, serverTime - 86400}, {OtherKingdom, serverTime + 86400}}}};
    });
    server.Reply("switch_register_or_login", [](const GameServer::Request& request) {
        return Json{{"player_id", PlayerIdOf(request)}, {"login_token", "development-login-token"}};
    });
}

}  // namespace testsupport
