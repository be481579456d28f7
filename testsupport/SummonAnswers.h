#pragma once
// The game server's answers to a pull in a summon pool, for the played session and the development server:
// the pool must be in the design tables and open at the server's time, and the pull size one it offers; the
// chosen alternative must be the timed free pull, ready once the setting's wait has passed since the last one,
// or a count of one design item the player holds (any other cost is refused), and each pull gives one hero of
// the pool's featured list, all of one weight, drawn with a generator of the player's summon seed, which counts
// up a pull at a time. The stored player keeps the heroes, the pull
// count, the items left and the free pull's time, so the next login hands them out. A new player starts with
// ten summon scrolls, so a later session can pull while the free pull waits.
//
// A pull also counts towards the pool's guarantee (its count starting over once it reaches it), fills the pool's
// accumulation box, counts towards the month hero in force for the player's area (the pull that reaches its
// upper limit gives the month hero as its last hero, once), and advances the season hero's extra loot, whose
// tiers pay their first loot entry as they are completed. "open_summon_loot" opens every filled box the cycle
// still allows, each paying BoxLoot summon scrolls, and refuses as the client's own check does.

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

    // The statuses of a box the player has no record of, of a box not yet filled, and of a cycle used up.
    static constexpr int32_t BoxUnknownStatus = 30024;
    static constexpr int32_t BoxNotFilledStatus = 30022;
    static constexpr int32_t BoxCycleUsedUpStatus = 30023;
    // The summon scrolls an opened box pays.
    static constexpr int32_t BoxLoot = 2;
    // The pool guarantee's counter key.
    static constexpr const char* GuaranteeKey = "hero5";

    // The summon seed of a player's first pull.
    static constexpr int32_t FirstSeed = 1;
    // The design item a new player holds, and how many.
    static constexpr const char* StarterItem = "item_summon_scroll";
    static constexpr int32_t StarterItemCount = 10;
    static void AddStarterItems(nlohmann::ordered_json& player);
    // The server's switch that shows the month hero's panels on the summon pages.
    static constexpr const char* MonthHeroTipsSwitch = "15";
    static void OpenMonthHeroTips(nlohmann::ordered_json& loginReply);

    // Answers "summon" and "open_summon_loot" from the store, the pool's window checked at serverTime (seconds).
    static void Serve(GameServer& server, std::shared_ptr<PlayerStore> store, int64_t serverTime);
};

}  // namespace testsupport
