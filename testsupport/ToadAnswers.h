#pragma once
// The game server's answers to the toad package commands, shared by the tests and the development server: the
// creation, the opening and the clearing are accepted as asked, and a claim pays the level's gems. The
// development server's players start with the first level's package on sale.

#include <cstdint>

#include <nlohmann/json.hpp>

namespace testsupport {

class GameServer;

struct ToadAnswers {
    // The gems of a claim, per level.
    static constexpr int GemsPerLevel = 20;
    // The sample package's coins (the first level's need) and its sale time.
    static constexpr int SampleCoins = 100;
    static constexpr int64_t SampleSaleSeconds = 3 * 86400;
    static void Serve(GameServer& server);
    // Gives the login player of the development server its toad package: level 1, full and on sale, already
    // seen (no reminder over the HUD on the played road).
    static void AddSamplePackage(nlohmann::ordered_json& player, int64_t serverTime);
};

}  // namespace testsupport
