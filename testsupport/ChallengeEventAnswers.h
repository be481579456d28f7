#pragma once
// The game server's answers to the challenge event, for the development server and the whole-client tests, on
// the players it stores. Every player takes part in the sample event `ce_ember`: seen from a day before the
// player's first login, fought from an hour before it for a week, seen a day longer; its two modes' teams
// start as the starting team. "get_challenge_event_self_info" and "get_challenge_event_leaderboard" answer the
// player's score in a mode (the sum of its stages' best scores) and its rank among the players the server
// knows (the player alone: rank 0 once it has a score, -1 before); both refuse outside the view window.
// A challenge stage's fight begins inside the fight window on a stage whose predecessor in its mode is
// cleared; its end, won or lost, is scored in six parts, keeps the stage's best total and records a won stage
// as cleared. "clear_special_teams" empties a special kind's teams once its mode is over. The refusal codes
// are the client's own.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "testsupport/PlayerAccess.h"

namespace testsupport {

class GameServer;

struct ChallengeEventAnswers {
    static constexpr const char* EventId = "ce_ember";
    // No record of the event, or a request outside its window; a fight before the fight window; a fight end
    // after the view window; a stage whose predecessor is not cleared.
    static constexpr int32_t NoEventStatus = 1600;
    static constexpr int32_t EndedStatus = 1602;
    static constexpr int32_t NotBegunStatus = 1603;
    static constexpr int32_t StageLockedStatus = 300;
    static constexpr int64_t ViewLead = 86400, FightLead = 3600, FightSpan = 7 * 86400, ViewTail = 86400;
    // The six score parts of a won and of a lost fight: enemy, health, time, match, revive penalty, rare enemy.
    static constexpr int32_t WonScores[6] = {1200, 500, 300, 250, 0, 150};
    static constexpr int32_t LostScores[6] = {400, 0, 0, 250, 0, 150};

    // Gives a player without a running record of the sample event one around serverTime (seconds), and its
    // modes' teams as the starting team where it has none.
    static void AddEvent(nlohmann::ordered_json& player, int64_t serverTime);

    // Whether a fight begin's parameters name a challenge event.
    static bool IsChallengeFight(const nlohmann::ordered_json& parameters);
    // The status a challenge fight begin at `time` is refused with, or 0.
    static int32_t BeginRefusal(const nlohmann::ordered_json& player, const nlohmann::ordered_json& parameters,
                                int64_t time);
    // Keeps the event of a begin's parameters with the open fight.
    static void KeepEvent(nlohmann::ordered_json& fight, const nlohmann::ordered_json& parameters);
    // Ends the open challenge fight (the fight keeps its event), won or lost as its replayed log says, at
    // `time`: the reply the client reads, with the stage's award `yield` (granted by the caller on a win), or a
    // refusal.
    static nlohmann::ordered_json EndFight(nlohmann::ordered_json& player, const nlohmann::ordered_json& fight,
                                           bool won, int64_t time, const nlohmann::ordered_json& yield);

    static void Serve(GameServer& server, PlayerAccess access);
};

}  // namespace testsupport
