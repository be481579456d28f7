#pragma once
// How a newly obtained hero or troop came to the player; it decides the reveal's skip button, its lucky-loot
// glow and the month hero's longer showing.

#include <cstdint>
#include <string>
#include <utility>

enum class ShowStatusType : int32_t {
    TroopBySummon = 0,
    TroopByBuildingCollect = 1,
    TroopByLuckyLoot = 2,
    HeroBySummonNoMonth = 3,
    HeroByBuildingCollect = 4,
    HeroByLuckyLoot = 5,
    MonthHeroBySummon = 6,
};

// The reveal's open parameter: the hero's or troop's design id and how it was obtained.
using CollectHeroTroopShowParam = std::pair<std::string, ShowStatusType>;
