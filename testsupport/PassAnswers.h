#pragma once
// The game server's answer to a pass's daily reward, shared by the tests and the development server: 20 gems,
// and the pass reported collected at the request's time (the reminder hints need no members of their own). A
// new player once held the sample pass for a month; it has ended (its end cleared, as the server records an
// ended pass), so the first login asks for the expiry hint.

#include <cstdint>

#include <nlohmann/json.hpp>

namespace testsupport {

class GameServer;

struct PassAnswers {
    // The gems of one daily reward.
    static constexpr int DailyGems = 20;
    static constexpr const char* EndedPass = "pass_vip";
    static constexpr int64_t EndedPassAge = 40 * 86400;

    // Gives a new player, made at serverTime, the ended pass.
    static void AddEndedPass(nlohmann::ordered_json& player, int64_t serverTime);
    static void Serve(GameServer& server);
};

}  // namespace testsupport
