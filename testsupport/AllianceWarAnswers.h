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
// battle record. The enemy players' profiles ("show_player") carry their war map names. Sign-up, the push
// registration and the pop-up marks take the plain accepted reply.
//
// The war's later phases follow the request's time on the sample war setting's schedule: the alliance holds a
// full war chest and a full super chest from the start, each claimed once a player (a second claim is refused
// with ClaimedStatus); from FightEnd to ResultEnd the war info carries the ended war's result, and a player on the
// war map (registered for its pushes) gets the ended war's settlement ("push_force_pop" of kind 2: both scores,
// the player's fights against the rival's RivalScore, the best player of each side, the chest's score and
// participation and SettlementYield) on entering it after FightEnd or with the first war info he asks for there
// after it; once for each player: while the server runs, or as `settleOnce` keeps it.

#include <cstdint>
#include <functional>
#include <optional>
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
    // The sample schedule's first war (content/sample/AllianceWarSetting.json): fighting until FightEnd
    // (2030-01-01T13:00:00, an hour into the exploration's clock: after its first stays on the war map, whose
    // attacks and fights need the fight phase, and well before its last, which then meets the settlement), its
    // results shown until ResultEnd, when the second war's sign-up opens.
    static constexpr int64_t FightEnd = 1893502800;
    static constexpr int64_t ResultEnd = 1893628800;
    // The chests: the war chest's score (over the sample's 100) and the player's participation, the super
    // chest's score (over its 100 points), and what each claim grants.
    static constexpr int32_t ChestScore = 120;
    static constexpr int32_t ChestDegree = 60;
    static constexpr int32_t SuperChestScore = 120;
    static constexpr int32_t SuperChestPoints = 100;
    static constexpr const char* ChestYield = R"([["u", ["p-gem", 20]]])";
    static constexpr const char* SuperChestYield = R"([["u", ["p-gem", 50]]])";
    static constexpr int32_t ClaimedStatus = 1;
    // The rival alliance's score in the ended war and its best player's share.
    static constexpr int32_t RivalScore = 20;
    static constexpr int32_t RivalBestScore = 10;
    static constexpr const char* SettlementYield = R"([["u", ["p-gem", 30]]])";
    // The asking player signed up, the sample alliance matched against a rival alliance, at `time`, with the
    // chests the player has claimed and, from FightEnd on, the ended war's result for the player's war score.
    static nlohmann::ordered_json WarInfo(const std::string& playerId, int64_t time = 0, bool chestClaimed = false,
                                          bool superClaimed = false, int32_t warScore = 0);
    // The ended war's settlement record for a player of that war score (the forced pop-up of kind 2).
    static nlohmann::ordered_json Settlement(const std::string& playerId, int32_t warScore);
    // A rival team's player as the war map's summaries show him (the map's ranks open his card); none for
    // anyone else.
    static std::optional<nlohmann::ordered_json> RivalPlayer(const std::string& id);
    // The war battle logs switched on in a login reply, so that a war fight can be replayed.
    static void OpenBattleLogs(nlohmann::ordered_json& loginReply);
    // Marks the ended war's settlement handed to the player; false when it had been already.
    using SettleOnce = std::function<bool(const std::string& playerId)>;
    static void Serve(GameServer& server, SettleOnce settleOnce = nullptr);
};

}  // namespace testsupport
