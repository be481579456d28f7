#pragma once
// The game server's answers to the friend invitation commands, for the tests and the development server. Every
// player's code is "PL" and the player id; each player has the two sample friends of Friends. The server keeps,
// per player and in memory while it runs, the inviter a code named and the ladder steps claimed, on the first
// campaign row of the design table: a code is taken once, never the player's own; an inviter step pays when
// enough of the friends reach its level, a friend step once an inviter is recorded (the player's own level is
// the client's check); each step pays its resources once.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace testsupport {

class GameServer;

struct InviteAnswers {
    // The status of a code refused (the player's own, or a second one) and of a step not claimable.
    static constexpr int32_t RefusedStatus = 101;
    // The friends every player has invited, keyed by registration time: levels 12 and 3.
    static nlohmann::ordered_json Friends();
    static std::string InviteCode(const std::string& playerId) { return "PL" + playerId; }
    // The player's own code and an invitation record holding the friends, for a new player.
    static void AddInvitation(nlohmann::ordered_json& player);

    static void Serve(GameServer& server);
};

}  // namespace testsupport
