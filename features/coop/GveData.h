#pragma once
// One co-op map of the player's alliance as the alliance snapshot holds it: the window times on the server clock.

#include <cstdint>

class GveData {
public:
    int64_t ViewStartTime = 0;   // "view_start_time": the map becomes visible
    int64_t FightStartTime = 0;  // "start_time"
    int64_t FightEndTime = 0;    // "end_time": settlement follows
    int64_t ViewEndTime = 0;     // "view_end_time"
    int64_t NextTime = 0;        // "next_time": the next window opens
};
