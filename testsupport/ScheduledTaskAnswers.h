#pragma once
// The game server's answers to the scheduled event commands, for the tests and the development server. The
// server keeps each player's events (the login's "schedule_tasks", by event id) in memory while it runs, or,
// for the played session, with each stored player: "create_schedule" opens a designed event from the
// request's time with its first mission finished (ready to claim) and the others not begun, and answers the
// held record again to a player who has it already; the refresh answers the held statuses and counts; a
// mission claim collects a finished mission, adds its points and pays its resources; the final claim of a
// Fixed event collects the finished missions and pays the first final reward item once per point; a step of a
// Multiple event is collected once its points are reached and pays its reward's resources; the end of the
// mission period ends the missions not begun, and the clearing forgets the event. A held cumulative-recharge
// goal's reached steps are collected once and pay their product's resources.

#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "testsupport/PlayerAccess.h"

namespace testsupport {

class GameServer;

struct ScheduledTaskAnswers {
    // The status of a command on an event that is not designed, or not held by the player.
    static constexpr int32_t UnknownEventStatus = 1000;
    // The status of a claim of a mission that is not finished, or already collected.
    static constexpr int32_t NotClaimableStatus = 101;

    using Change = PlayerChange;

    // Each player's events in the answers' memory.
    static void Serve(GameServer& server);
    // The events kept where the access keeps them.
    static void Serve(GameServer& server, PlayerAccess access);
};

}  // namespace testsupport
