#pragma once
// The game server's answers to the event tower commands, for the tests and the development server. The server
// keeps each player's towers in memory while it runs: "create_event_tower" opens a designed tower whose window
// holds the request's time on its first floor (the held record again for a player who has it); a fight begin
// on the next floor hands out a seed and a fight end moves a won fight one floor up, readies the chests the
// floors won reach and adds the fight's score; a chest claim collects a ready chest and pays its free reward;
// the rank queries answer the player's score at rank 0 of a ladder of one. Each designed tower's team (the
// event tower's special teams, keyed by the tower id) starts as the player's starting team.

#include <cstdint>

#include <nlohmann/json.hpp>

namespace testsupport {

class GameServer;

struct EventTowerAnswers {
    // The status of a command on a tower that is not designed, not open, or not held by the player.
    static constexpr int32_t UnknownTowerStatus = 3501;
    // The status of a fight on another floor than the next, or past the last; and of a claim of a chest that
    // is not ready.
    static constexpr int32_t RefusedStatus = 101;
    // The four scores of a won fight (enemies, health, time, match); a lost fight scores nothing.
    static constexpr int32_t WinScores[4] = {100, 50, 30, 20};

    // Gives a new player a team for each designed tower whose team holds no hero: a copy of his starting team
    // under the tower's id. Nothing before the design tables are loaded, or for a player without a starting team.
    static void AddTeams(nlohmann::ordered_json& player);

    static void Serve(GameServer& server);
};

}  // namespace testsupport
