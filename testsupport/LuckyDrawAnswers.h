#pragma once
// The game server's answers to the lucky draw commands, shared by the tests and the development server. Every
// draw is played on the sample plate "lucky_pot" of eight cells: a draw wins the next cells not yet won, in
// order (one, or up to ten), PrizeFood food each; a refresh empties the plate again, and a manual refresh counts
// itself. Two rare prizes of other players stand in the record list; a draw that wins one of the plate's key
// cells puts its own rare prize before them and pushes it ("push_event_draw_record") after the reply.

#include <cstdint>

namespace testsupport {

class GameServer;

struct LuckyDrawAnswers {
    static constexpr const char* JackPotId = "lucky_pot";
    static constexpr int32_t Cells = 8;
    static constexpr int32_t PrizeFood = 100;
    static void Serve(GameServer& server);
};

}  // namespace testsupport
