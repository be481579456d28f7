#pragma once
// The game server's answers to the campaign's raid ("raid"), shared by the tests and the development server. A
// raid sweeps a campaign or romance stage (a romance stage's record is among the history stages) that the stored
// player has won in the request's mode ("stage_mode") "times" times: each sweep takes the mode's raid
// tickets (the stage's loot cost) and world energy (its fight cost), adds a fight to the stage's count and pays
// SweepYield. Refused: a count below 1 or a stage not won in that mode (StageLockedStatus), too few
// tickets (TicketsShortStatus), too little energy (EnergyShortStatus); the cost check's codes.

#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "testsupport/PlayerAccess.h"

namespace testsupport {

class GameServer;

struct RaidAnswers {
    // The reward of one sweep.
    static constexpr const char* SweepYield = R"([["u", ["p-gem", 10]]])";
    static constexpr const char* TicketItem = "1073";
    // The world energy item; a new player holds one, which the bag's use offers through the energy pop-up.
    static constexpr const char* EnergyItem = "1072";
    static constexpr int32_t StageLockedStatus = 300;
    static constexpr int32_t TicketsShortStatus = 120;  // an item count short
    static constexpr int32_t EnergyShortStatus = 105;   // 100 plus the world energy's number

    using Change = PlayerChange;
    static void AddEnergyItem(nlohmann::ordered_json& player);
    static void Serve(GameServer& server, PlayerAccess access);
};

}  // namespace testsupport
