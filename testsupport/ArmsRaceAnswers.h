#pragma once
// The game server's answers to the arms race commands, shared by the tests and the development server: every
// race asked for holds 150 points (the first level of the sample race reached and claimable), the asking
// player ranks third behind the two sample leaders, and a claim pays 500 food.

namespace testsupport {

class GameServer;

struct ArmsRaceAnswers {
    static void Serve(GameServer& server);
};

}  // namespace testsupport
