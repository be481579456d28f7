#pragma once
// The game server's answers to the tournament, for the tests and the development server (the sample season of
// content/sample/TournamentSetting.json signs players up until FightStart and fights until FightEnd). The
// server keeps each player's sign-up and score while it runs. Before a player's first fight the standing is
// unranked with no score and no defence grade; afterwards the player holds rank 0 (nobody else plays) with the
// sum of its fights' scores. A search always finds the training bot, its defence team under the tournament's
// key; a fight with it begins on FightSeed. A won fight scores WinKillScore for the defeated enemies and
// DifficultyScore, a lost one nothing; each fight end pushes the attack record before its reply, and the first
// one also the bot's attack on the player's defence, which held. A revival is taken as it comes. The players
// may watch their tournament fights again. The player's sign-up time, day's fights with their next recovery
// (the sample's five a day, given at the sign-up) and defeats, as the client counts them, and the standing
// live in the answers' memory, or, for the played session, with each stored player, whose login hands them
// out again.

#include <cstdint>
#include <functional>
#include <string>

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
    // The status of a command for a player the server does not hold.
    static constexpr int32_t RefusedStatus = 1;

    // The player's function switch of the tournament's battle logs (the result screen's replay).
    static constexpr const char* BattleLogSwitch = "28";

    // Runs a change on a player's record and returns its answer.
    using Change = std::function<nlohmann::ordered_json(nlohmann::ordered_json& player)>;
    using PlayerAccess = std::function<nlohmann::ordered_json(const std::string& player, const Change& change)>;

    // The players' records in memory.
    static void Serve(GameServer& server);
    // The records kept where the access keeps them.
    static void Serve(GameServer& server, PlayerAccess access);
    // Takes the answers' own members out of a player the login hands out.
    static void EraseServerMembers(nlohmann::ordered_json& player);
    // Opens the tournament's battle logs to the player: the function switch among the login reply's members.
    static void OpenBattleLogs(nlohmann::ordered_json& loginReply);
    // A newcomer began a tournament defence team (arena team DefenceTeam) once: Ember (h1) with his Blades t1 in
    // slot "0", and the Cinder the player grows (HeroAnswers::GrowHero), also fire, with the grown Blades
    // (HeroAnswers::GrowTroop) in slot "1". The editor's troop panel of either slot offers the other's Blades,
    // which another hero of the team uses: choosing it asks to swap. Short of five heroes, it is not signed up.
    static constexpr const char* DefenceTeam = "3";  // GdsEnumArenaTeamId::TournamentTeam
    static void AddDefenceTeam(nlohmann::ordered_json& player);
};

}  // namespace testsupport
