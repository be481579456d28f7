#pragma once
// The game server's answers to the battle pass commands, for the tests and the development server. The server
// keeps each player's seasons in memory while it runs: "create_battle_pass" opens a designed season at its first
// level with that level's rewards ready to claim (the paid track not bought), and answers the held record again
// to a player who has it already; both refreshes answer the held record; a reward claim collects one ready
// reward (or, with "quick_collect", every ready free reward and, with the paid track bought, every ready paid
// one) and pays its resources; a level purchase raises the level by one and readies its rewards. A new record's
// missions have the first of each chain and the first daily mission (the missions giving the season points
// outside its chains) done; a mission claim collects a done one, readies the next of its chain and adds its
// points, which raise the level as they reach each level's requirement. A season's paid tier granted (a paid
// order of "google_charge" or a free "claim_free_sku") buys its paid track, the high tier with its points, and
// pays the product's rewards.

#include <cstdint>

#include <nlohmann/json.hpp>

namespace testsupport {

class GameServer;

struct BattlePassAnswers {
    // The status of a command on a season that is not designed, or not held by the player.
    static constexpr int32_t UnknownSeasonStatus = 1000;
    // The status of a claim of a reward that is not ready, or of a paid reward before the paid track is bought.
    static constexpr int32_t NotClaimableStatus = 101;
    // The status of a level purchase at the last level.
    static constexpr int32_t LastLevelStatus = 102;
    // The status of a paid tier's purchase or claim when the season's paid track is bought already.
    static constexpr int32_t BoughtStatus = 103;
    // The level and points a new season record starts with.
    static constexpr int32_t StartLevel = 1;
    static constexpr int32_t StartPoints = 30;

    // The sample season's low tier: a free product (claimed from the server, the store never hears of it) of
    // LowTierGems gems; the high tier is no product of the sample, so the store has nothing to sell for it.
    static constexpr const char* LowTierSku = "bp_season1_low";
    static constexpr int32_t LowTierGems = 100;
    // The product rows of the sample's paid tiers, for the login's product table.
    static nlohmann::ordered_json SkuRows();

    static void Serve(GameServer& server);
};

}  // namespace testsupport
