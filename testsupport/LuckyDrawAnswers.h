#pragma once
// The game server's answers to the lucky draw commands, shared by the tests and the development server. Every
// draw is played on the sample plate "lucky_pot" of eight cells: a draw wins the next cells not yet won, in
// order (one, or up to ten), 100 food each; a refresh empties the plate again, and a manual refresh counts
// itself. Two rare prizes of other players stand in the record list.

#include <cstdint>

namespace testsupport {

class GameServer;

struct LuckyDrawAnswers {
    static constexpr const char* JackPotId = "lucky_pot";
    static constexpr int32_t Cells = 8;
    static void Serve(GameServer& server);
};

}  // namespace testsupport
