#pragma once
// The game server's answers to a pull in a summon pool, for the played session and the development server:
// the pool must be in the design tables and open at the server's time, and the pull size one it offers; the
// chosen alternative must be the timed free pull, ready once the setting's wait has passed since the last one,
// or a count of one design item the player holds (any other cost is refused), and each pull gives one hero of
// the pool's featured list, all of one weight, drawn with a generator of the player's summon seed, which counts
// up a pull at a time. The stored player keeps the heroes, the pull
// count, the items left and the free pull's time, so the next login hands them out. A new player starts with
// ten summon scrolls, so a later session can pull while the free pull waits.

#include <cstdint>
#include <memory>

#include <nlohmann/json.hpp>

namespace testsupport {

class GameServer;
class PlayerStore;

struct SummonAnswers {
    // The status of a pull in a pool that is missing, closed, or offers no such pull size or cost, or paid
    // with anything but the free pull or one item.
    static constexpr int32_t PoolRefusedStatus = 1000;
    // The status of a free pull before its wait has passed, or of a pull with too few items.
    static constexpr int32_t CostRefusedStatus = 101;

    // The summon seed of a player's first pull.
    static constexpr int32_t FirstSeed = 1;
    // The design item a new player holds, and how many.
    static constexpr const char* StarterItem = "item_summon_scroll";
    static constexpr int32_t StarterItemCount = 10;
    static void AddStarterItems(nlohmann::ordered_json& player);

    // Answers "summon" from the store, the pool's window checked at serverTime (seconds).
    static void Serve(GameServer& server, std::shared_ptr<PlayerStore> store, int64_t serverTime);
};

}  // namespace testsupport
