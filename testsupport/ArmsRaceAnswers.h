#pragma once
// The game server's answers to the arms race commands, shared by the tests and the development server, on the
// players it stores (under "arms_races", by race id, as the login hands them back): every race asked for holds
// 150 points (the first level of the sample race reached and claimable), the asking player ranks third behind
// the two sample leaders, and a claim of a reached level pays 500 food and marks the level collected; a level
// not reached or collected already is refused.

#include <cstdint>

#include "testsupport/PlayerAccess.h"

namespace testsupport {

class GameServer;

struct ArmsRaceAnswers {
    static constexpr int32_t RefusedStatus = 1;

    // Each player's races in the answers' memory.
    static void Serve(GameServer& server);
    // The races kept where the access keeps them.
    static void Serve(GameServer& server, PlayerAccess access);
};

}  // namespace testsupport
