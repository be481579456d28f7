#pragma once
// The game server's answers to the challenge battle's fight commands, for the tests and the development server:
// a begin hands out a seed; an end pays a won fight its food, experience and challenge-battle coins and a lost
// one nothing. The ladder itself is the player's record; the server keeps nothing.

#include <cstdint>

namespace testsupport {

class GameServer;

struct ChallengeBattleAnswers {
    static constexpr int32_t Seed = 7;
    // What a won fight pays.
    static constexpr int32_t WinFood = 100;
    static constexpr int32_t WinExp = 20;
    static constexpr int32_t WinCoins = 5;

    static void Serve(GameServer& server);
};

}  // namespace testsupport
