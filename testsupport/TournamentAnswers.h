#pragma once
// The game server's answers to the tournament, for the tests and the development server (the sample season of
// content/sample/TournamentSetting.json signs players up until FightStart and fights until FightEnd). The
// server keeps each player's sign-up and score while it runs. Before a player's first fight the standing is
// unranked with no score and no defence grade; afterwards the player holds rank 0 (nobody else plays) with the
// sum of its fights' scores. A search always finds the training bot, its defence team under the tournament's
// key; a fight with it begins on FightSeed. A won fight scores WinKillScore for the defeated enemies and
// DifficultyScore, a lost one nothing; each fight end pushes the attack record before its reply, and the first
// one also the bot's attack on the player's defence, which held. A revival is taken as it comes. The players
// may watch their tournament fights again.

#include <cstdint>

#include <nlohmann/json.hpp>

namespace testsupport {

class GameServer;

struct TournamentAnswers {
    // The sample's tournament setting and its season's instants.
    static constexpr const char* SettingId = "tournament_sample";
    static constexpr int64_t ViewStart = 1'600'000'000;
    static constexpr int64_t FightStart = 2'082'758'400;
    static constexpr int64_t FightEnd = 2'082'931'200;
    static constexpr int64_t ViewEnd = 2'083'017'600;
    // The arena id of the season's records.
    static constexpr const char* ArenaId = "3_tournament_sample";

    static constexpr int32_t FightSeed = 11;
    static constexpr int32_t WinScore = 20;
    static constexpr int32_t WinKillScore = 12;
    static constexpr int32_t DifficultyScore = 8;

    // The player's function switch of the tournament's battle logs (the result screen's replay).
    static constexpr const char* BattleLogSwitch = "28";

    static void Serve(GameServer& server);
    // Opens the tournament's battle logs to the player: the function switch among the login reply's members.
    static void OpenBattleLogs(nlohmann::ordered_json& loginReply);
};

}  // namespace testsupport
