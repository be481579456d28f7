#pragma once
// The game server's answers to the trial tower's commands, for the development server and the whole-client
// tests, on the players it stores. A player's tower starts on floor 2 (the first cleared, so the idle yield
// collects) with eight hours of idle time (the sample's whole time-reward duration, so the hub shows the trial
// panel first, with its red point) and five tickets. The idle yield pays each idle reward of the cleared
// floor's band once per whole reward duration of the idle time (capped by the settings); a collect pays it and
// starts the idle time anew, a quick collect pays the settings' quick duration at the day's next gem price. A
// fight begin takes a ticket and hands out the player's next seed; its end replays the log on the floor's
// enemies, and a win gives the ticket back, pays the floor's clear reward and moves the player a floor up (and
// may ask for a rating, NewcomerAnswers::AskRatingOnce). A
// ticket purchase takes the day's next gem price and adds the settings' tickets.

#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "testsupport/PlayerAccess.h"

namespace testsupport {

class GameServer;

struct TrainTowerAnswers {
    static constexpr int32_t FirstFloor = 2;
    static constexpr int64_t FirstIdleSeconds = 8 * 3600;
    static constexpr int32_t FirstTickets = 5;
    // The tower board's answer: the player's place among its players.
    static constexpr int32_t Rank = 12;
    static constexpr int32_t RankTotal = 300;
    // A player or fight the server does not hold, no ticket left, a price the player cannot pay.
    static constexpr int32_t RefusedStatus = 1;
    // All of the day's ticket purchases or quick collects are used.
    static constexpr int32_t BuyTimesOverStatus = 3504;

    // Gives a player without a tower the first one at serverTime (seconds), its tickets and their daily reset,
    // with the starting team as the tower's team.
    static void AddTower(nlohmann::ordered_json& player, int64_t serverTime);
    // The login reply's members of the tower: its open floors, and the player without the server's own fight.
    static void AddLoginMembers(nlohmann::ordered_json& reply);

    using Change = PlayerChange;
    using Clock = std::function<int64_t()>;
    // Runs the fight end, which replays on the battle engine's shared state (SessionAnswers::BattleRunner).
    using BattleRunner = std::function<nlohmann::ordered_json(const std::function<nlohmann::ordered_json()>&)>;

    static void Serve(GameServer& server, PlayerAccess access, Clock now, BattleRunner battles);
};

}  // namespace testsupport
