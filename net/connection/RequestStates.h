#pragma once
// The state of the game-server connection.

#include <cstdint>

enum class RequestStates : int32_t {
    Aborted = 0,   // closed (and the state before any connect)
    Initial = 1,   // a connection attempt is under way
    Finished = 2,  // the connection is open
    Error = 3,     // the client reported an error; a close follows
};
