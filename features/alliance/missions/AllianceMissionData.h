#pragma once
// The alliance's mission activity as the mission replies give it: the activity window on the server clock.

#include <cstdint>

class AllianceMissionData {
public:
    int64_t StartTime = 0;  // "start_time"
    int64_t EndTime = 0;    // "end_time"

    // The activity runs strictly between its start and end.
    bool InActivity(int64_t time) const { return StartTime < time && time < EndTime; }

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("start_time", r.StartTime);
        field("end_time", r.EndTime);
    }
};
