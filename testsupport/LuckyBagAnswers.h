#pragma once
// The game server's answers to the lucky bag commands, shared by the tests and the development server, on the
// players it stores (under "lucky_bags", by bag id): each bag asked for starts on day 1 with days 0 and 1
// unopened and 15 points (its first point level ready). An opening of today or of a missed earlier day (a
// make-up, for MakeUpGems) marks the day opened and adds 10 points, a claim of a ready level marks it claimed,
// each paying 200 food; a day opened already or not reached yet, a level not ready or a make-up the player's
// gems do not cover is refused.

#include <cstdint>

#include "testsupport/PlayerAccess.h"

namespace testsupport {

class GameServer;

struct LuckyBagAnswers {
    static constexpr int32_t RefusedStatus = 1;
    // The sample bag's price of a missed day (content/sample/LuckyBag.json, "resign_cost").
    static constexpr int64_t MakeUpGems = 50;

    // Each player's bags in the answers' memory.
    static void Serve(GameServer& server);
    // The bags kept where the access keeps them.
    static void Serve(GameServer& server, PlayerAccess access);
};

}  // namespace testsupport
