#pragma once
// The game server's answers to the battle pass commands, for the tests and the development server. The server
// keeps each player's seasons in memory while it runs: "create_battle_pass" opens a designed season at its first
// level with that level's rewards ready to claim (the paid track not bought), and answers the held record again
// to a player who has it already; both refreshes answer the held record; a reward claim collects one ready
// reward (or, with "quick_collect", every ready free reward and, with the paid track bought, every ready paid
// one) and pays its resources; a level purchase raises the level by one and readies its rewards. A new record's
// missions have the first of each chain and the first daily mission (the missions giving the season points
// outside its chains) done; a mission claim collects a done one, readies the next of its chain and adds its
// points, which raise the level as they reach each level's requirement.

#include <cstdint>

namespace testsupport {

class GameServer;

struct BattlePassAnswers {
    // The status of a command on a season that is not designed, or not held by the player.
    static constexpr int32_t UnknownSeasonStatus = 1000;
    // The status of a claim of a reward that is not ready, or of a paid reward before the paid track is bought.
    static constexpr int32_t NotClaimableStatus = 101;
    // The status of a level purchase at the last level.
    static constexpr int32_t LastLevelStatus = 102;
    // The level and points a new season record starts with.
    static constexpr int32_t StartLevel = 1;
    static constexpr int32_t StartPoints = 30;

    static void Serve(GameServer& server);
};

}  // namespace testsupport
