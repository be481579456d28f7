#pragma once
// The game server's answer to "choose_sp_season", for the tests and the development server: a season of a
// running special quest set, chosen by a stored player, raises its count in the player's record of the set
// (made with no stages at the first choice) and is kept with the player, so the next login carries it; the
// reply carries that record.

#include <cstdint>
#include <memory>

namespace testsupport {

class GameServer;
class PlayerStore;

struct SpQuestAnswers {
    // The status of a choice of a set or season that is not designed, a season not in the set, a set outside
    // its window at serverTime, or a player that is not stored.
    static constexpr int32_t UnknownChoiceStatus = 1000;

    static void Serve(GameServer& server, std::shared_ptr<PlayerStore> store, int64_t serverTime);
};

}  // namespace testsupport
