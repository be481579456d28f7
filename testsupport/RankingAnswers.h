#pragma once
// The game server's answers to the leaderboard commands, shared by the tests and the development server: the
// sample content's boards ("1" and "3" of players, "2" and "4" of alliances) led by two sample players and one
// sample alliance, with the asking player ranked third, the first achievers of every milestone, and a claim
// that pays 20 gems.

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace testsupport {

class GameServer;

struct RankingAnswers {
    static nlohmann::ordered_json PlayerEntry(const std::string& id, const std::string& name, const std::string& score,
                                              int64_t time);
    static nlohmann::ordered_json AllianceEntry(const std::string& id, const std::string& name,
                                                const std::string& score, int64_t time);
    // The entry of a sample player the boards list, or none.
    static std::optional<nlohmann::ordered_json> RankedPlayer(const std::string& id);
    static void Serve(GameServer& server);
};

}  // namespace testsupport
