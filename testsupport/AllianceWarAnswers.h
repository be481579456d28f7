#pragma once
// The game server's answers to the war page's requests, shared by the tests and the development server: the
// war info of the sample alliance (its war power, the asking player signed up, matched against a rival alliance;
// the sample war setting keeps the war in its fight phase), the super-match ranking with
// the sample alliance alone, the reward of the war chest, and the war map: the asking player alone on the own
// side against three enemy teams, every team at full HP; an attack's lock on any of them is the asker's own.
// Sign-up, the push registration, the pop-up marks and the lock's release take the plain accepted reply.

#include <string>

#include <nlohmann/json.hpp>

namespace testsupport {

class GameServer;

struct AllianceWarAnswers {
    static constexpr const char* RivalAllianceId = "rival_alliance";
    // The asking player signed up, the sample alliance matched against a rival alliance.
    static nlohmann::ordered_json WarInfo(const std::string& playerId);
    // The war map's reply for the asking player.
    static nlohmann::ordered_json BattleField(const std::string& playerId);
    static void Serve(GameServer& server);
};

}  // namespace testsupport
