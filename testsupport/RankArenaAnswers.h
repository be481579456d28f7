#pragma once
// The game server's answers to the ranked arena's standing, fight purchase and fight end, for the tests and the
// development server. The server keeps each player's score (from StartScore) and season-high band in memory
// while it runs: a won fight adds FightChange, a lost one takes it (never below 0), and the band is the ranked
// band table's band holding the score ("" when none does). No reply triggers the season inheritance.

#include <cstdint>

namespace testsupport {

class GameServer;

struct RankArenaAnswers {
    static constexpr int32_t StartScore = 1000;
    static constexpr int32_t FightChange = 25;
    static constexpr int32_t Season = 1;

    static void Serve(GameServer& server);
};

}  // namespace testsupport
