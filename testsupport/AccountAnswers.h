#pragma once
// The game server's answers to the account commands, shared by the tests and the development server: both
// bindings succeed; "get_own_players" lists the asking player's character on the sample kingdom "1" and one
// more kingdom without a character; "switch_register_or_login" logs the same player in again with a fresh
// development token, so a switch lands back on the sample player after the soft reload.

#include <cstdint>
#include <string>

namespace testsupport {

class GameServer;

struct AccountAnswers {
    // The kingdom of the sample content's player, and another one the account has no character on.
    static constexpr const char* HomeKingdom = "1";
    static constexpr const char* OtherKingdom = "2";
    static void Serve(GameServer& server, int64_t serverTime);
};

}  // namespace testsupport
