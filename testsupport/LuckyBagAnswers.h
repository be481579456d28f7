#pragma once
// The game server's answers to the lucky bag commands, shared by the tests and the development server: each
// bag asked for is on day 1 with days 0 and 1 unopened and 15 points (its first point level ready); an opening
// marks its day opened and adds 10 points, a claim marks its level claimed, each paying 200 food.

#include <cstdint>

namespace testsupport {

class GameServer;

struct LuckyBagAnswers {
    static void Serve(GameServer& server);
};

}  // namespace testsupport
