#pragma once
// The game server's answers to the online-time treasure's commands, for the development server and the
// whole-client tests, on the players it stores (under "online_treasures", by treasure id). A show starts a
// designed treasure for the player at the request's time, or answers the one he holds; a claim takes a reward
// not claimed yet whose online time is reached at the request's time (the online time counts from the latest of
// the last login, the start and the last claim), pays its resources and, for a treasure that does not
// accumulate, starts the count again.

#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "testsupport/PlayerAccess.h"

namespace testsupport {

class GameServer;

struct OnlineTreasureAnswers {
    // An unknown treasure or player, a reward claimed already, out of the list or not reached.
    static constexpr int32_t RefusedStatus = 1;

    using Change = PlayerChange;

    // Each player's treasures in the answers' memory.
    static void Serve(GameServer& server);
    // The treasures kept where the access keeps them.
    static void Serve(GameServer& server, PlayerAccess access);
};

}  // namespace testsupport
