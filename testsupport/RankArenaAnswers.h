#pragma once
// The game server's answers to the ranked arena's standing, fight purchase and fight end, for the tests and the
// development server. The server keeps each player's score (from StartScore) and season-high band in memory
// while it runs: a won fight adds FightChange, a lost one takes it (never below 0), and the band is the ranked
// band table's band holding the score ("" when none does). A test may begin the next season on the standings:
// each player is then carried over when next seen, the score less SeasonInheritLoss (never below 0), and the
// player's next standing triggers the inheritance with the last season's band and score, once. The arena
// list names the junior arena (unranked, in a season from JuniorSeasonStart to JuniorSeasonEnd) and the ranked
// arena with the player's band; the ranked standings rank nobody; a mission task opens (and refreshes) with its
// design's missions of the first level bracket under way, and a defence team saved is taken. A search always
// finds the training bot, whose ranked defence team holds the five sample heroes; a fight with it begins on
// FightSeed.

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "testsupport/PlayerAccess.h"

namespace testsupport {

class GameServer;
// Each player's ranked standing as the server keeps it while it runs; shared by the answers.
class RankArenaStandings;

struct RankArenaAnswers {
    static constexpr int32_t StartScore = 1000;
    static constexpr int32_t FightChange = 25;
    static constexpr int32_t Season = 1;
    static constexpr int32_t SearchAgainTimes = 3;
    static constexpr int32_t SeasonInheritLoss = 100;
    static constexpr int32_t FightSeed = 11;
    static constexpr const char* BotId = "ranked_bot";
    static constexpr const char* BotName = "Training bot";

    static constexpr int64_t JuniorSeasonStart = 1'600'000'000;
    static constexpr int64_t JuniorSeasonStopMatch = 4'102'358'400;
    static constexpr int64_t JuniorSeasonEnd = 4'102'444'800;
    // The player's function switch of the ranked arena.
    static constexpr const char* RankedArenaSwitch = "18";
    // The started function of the ranked fights' battle logs, which the server keeps.
    static constexpr const char* BattleLogSwitch = "27";
    // The ranked defence team's key among the arena teams, and the ranked attack team's kind of special team.
    static constexpr const char* RankedDefenceTeam = "1";
    static constexpr const char* RankedAttackKind = "1";

    // Returns the standings the answers share (registering again replaces them with new ones).
    static std::shared_ptr<RankArenaStandings> Serve(GameServer& server);
    // The arena teams and special teams saved are kept with the player the access reaches (replacing the
    // answers of Serve, which take them and keep nothing), so a later login hands them out again: each reply
    // names the teams kept of the kinds saved. A request without a teams object (or a special team kind in
    // decimal) is refused with RefusedStatus.
    static constexpr int32_t RefusedStatus = 1;
    static void ServeKeptTeams(GameServer& server, PlayerAccess access);
    // A ranked fight purchase on the player the access reaches, as the client makes it: the day's next price
    // paid, the purchase's fights added and the purchases counted; the reply names the purse, the fights and the
    // count. Refused with NoArenaStatus without a ranked arena, MaxBuyTimesStatus once the day's purchases are
    // used up, and the cost check's code when the price cannot be paid.
    static constexpr int32_t NoArenaStatus = 1401;
    static constexpr int32_t MaxBuyTimesStatus = 1402;
    static void ServeFightPurchase(GameServer& server, PlayerAccess access);
    // Begins the next season on the standings.
    static void BeginNextSeason(RankArenaStandings& standings);
    // Opens the ranked arena to the player: the function switch among the login reply's members, as the
    // development server's players have it, and its battle logs.
    static void OpenRankedArena(nlohmann::ordered_json& loginReply);
    // A development server's newcomer has joined the ranked arena: the five sample heroes h1 to h5 with their
    // troops t1 to t5 are its ranked attack team, so the ranked screen opens on its fights, and the same team
    // without its strongest hero h1 (slot DefenceLeftOutSlot left empty) its ranked defence team. The attack
    // outweighs that defence by more than the sample season's notice ratio (about 39 % over 20 %), so the
    // ranked screen's opening suggests a stronger defence, as it does to a player whose defence was set once
    // and never strengthened.
    static constexpr const char* DefenceLeftOutSlot = "0";
    static void AddRankedTeams(nlohmann::ordered_json& player);
    // The player's daily ranked fights, due at the server time: the client's first check hands out the day's
    // free fights and sets the next reset a day later, so fights used up stay used up for the day.
    static void AddFightDay(nlohmann::ordered_json& player, int64_t serverTime);
    // The same five heroes and troops as a team object under `id`.
    static nlohmann::ordered_json SampleTeam(const std::string& id);
    // The training bot as a search names it, its defence team under `teamKey` (the tournament's is "3").
    static nlohmann::ordered_json BotTarget(const std::string& teamKey);
    // The reply of an activity task's creation or reload under `key`: the task as it opens, the missions of its
    // design's first level bracket under way, none collected (no missions without a design row).
    static nlohmann::ordered_json OpenedTask(const std::string& id, const char* key);
};

}  // namespace testsupport
