#pragma once
// The game server's answers to the alliance mission commands, shared by the tests and the development server:
// an activity running around the request's time (its task period a week long, a day of chest window after
// it), the player's tasks (daily tasks "901" to "903" and the super task "911" of the sample tasks, in chest
// group "1"), claims that give 20 points each, an opened chest with a few gems and a world ranking of two
// alliances.

#include <cstdint>

#include <nlohmann/json.hpp>

namespace testsupport {

class GameServer;

struct AllianceMissionAnswers {
    // Seconds of the sample activity's task period and of its chest window.
    static constexpr int64_t TaskPeriod = 7 * 86400;
    static constexpr int64_t ChestWindow = 86400;

    // The alliance's activity around a time, and the player's task record.
    static nlohmann::ordered_json Activity(int64_t time, int32_t score);
    static nlohmann::ordered_json Tasks(int64_t time);
    static void Serve(GameServer& server);
};

}  // namespace testsupport
