#pragma once
// The game server's answers to the daily sign-in and login reward commands, shared by the tests and the
// development server: a sign-in asked for is created at the request's time with day 0 due and the other days
// of a week not yet due; a claim marks its day collected and pays 20 gems; a login reward pays 50 gems (the
// development server keeps its collected days with the stored player).

#include <cstdint>

#include <nlohmann/json.hpp>

namespace testsupport {

class GameServer;

struct SignAnswers {
    static constexpr int64_t LoginRewardGems = 50;
    // What a login reward day pays, as reply reward entries.
    static nlohmann::ordered_json LoginRewardEntries();

    static void Serve(GameServer& server);
};

}  // namespace testsupport
