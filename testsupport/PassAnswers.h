#pragma once
// The game server's answer to a pass's daily reward, shared by the tests and the development server: 20 gems,
// and the pass reported collected at the request's time (the reminder hints need no members of their own).

namespace testsupport {

class GameServer;

struct PassAnswers {
    // The gems of one daily reward.
    static constexpr int DailyGems = 20;
    static void Serve(GameServer& server);
};

}  // namespace testsupport
