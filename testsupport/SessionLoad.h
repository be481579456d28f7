#pragma once
// A bounded load on one session over the loopback game server: a logged-in player state sends
// "save_achievement" commands frame after frame while the server holds each reply a random (seeded) number of
// frames and releases them out of order, pushes "push_new_battle_log" in between, and drops the connection once
// in the middle, so the session reconnects, logs in again, resends what was pending and resynchronises. The
// server keeps its own record (achievements received, battle logs pushed) and answers the re-login with it.
// The test and the benchmark share it; nothing waits on wall time beyond the socket's own round trips.

#include <cstddef>
#include <cstdint>

namespace testsupport {

struct SessionLoadOptions {
    int32_t commands = 1000;
    int32_t frames = 100;  // the commands and pushes are spread evenly over these frames
    int32_t pushes = 200;
    int32_t maxHoldFrames = 20;  // each reply is held 0 to this many frames
    uint32_t seed = 20260101u;
    int32_t dropAtCommand = 500;  // the Nth "save_achievement" frame drops the connection; 0: no drop
    // Frames allowed after the last command for every reply to come; the run fails past them.
    int32_t settleFrames = 6000;
};

struct SessionLoadResult {
    bool settled = false;          // everything was answered within the frames allowed
    size_t callbacksOnce = 0;      // commands whose reply callback fired exactly once
    size_t callbacksTwice = 0;     // commands whose callback fired more than once
    int32_t unreadBattleLogs = 0;  // of the current player state at the end
    size_t achievements = 0;       // recorded in the current player state at the end
    size_t pending = 0;            // the network manager's unanswered requests at the end
    bool stashLeft = false;        // the stash file still exists at the end
    int32_t reconnections = 0;     // completed re-logins
};

SessionLoadResult RunSessionLoad(const SessionLoadOptions& options);

}  // namespace testsupport
