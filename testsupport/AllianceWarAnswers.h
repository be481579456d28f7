#pragma once
// The game server's answers to the war page's requests, shared by the tests and the development server: the
// war info of the sample alliance (its war power, the asking player signed up, matched against a rival alliance;
// the sample war setting keeps the war in its fight phase), the super-match ranking with
// the sample alliance alone, the reward of the war chest, and the war map: the asking player alone on the own
// side against three enemy teams of three heroes, each at full HP until the asker fights it. An attack's lock
// on a free rival is the asker's own and targets it until the release or the fight; a fight's begin gives the
// seed and the defenders' HP, its log leaves the defenders with the HP the log reports and earns the share of
// the team's scores that the fight took; a team left without HP revives after RevivalSeconds. Each change of a
// rival is pushed to the war map ("push_alliance_war_player"), the fight's end with the asker's score and the
// battle record. Sign-up, the push registration and the pop-up marks take the plain accepted reply.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace testsupport {

class GameServer;

struct AllianceWarAnswers {
    static constexpr const char* RivalAllianceId = "rival_alliance";
    static constexpr int32_t FightSeed = 11;
    // Each enemy hero's full HP on the war map (within every sample hero's health at level 1), and the HP and
    // kill scores a whole enemy team is worth.
    static constexpr int32_t HeroHp = 900;
    static constexpr int32_t BloodScore = 10;
    static constexpr int32_t KilledScore = 20;
    static constexpr int64_t RevivalSeconds = 600;
    // The function switch of the war battle logs.
    static constexpr const char* BattleLogSwitch = "29";
    // The asking player signed up, the sample alliance matched against a rival alliance.
    static nlohmann::ordered_json WarInfo(const std::string& playerId);
    // The war battle logs switched on in a login reply, so that a war fight can be replayed.
    static void OpenBattleLogs(nlohmann::ordered_json& loginReply);
    static void Serve(GameServer& server);
};

}  // namespace testsupport
