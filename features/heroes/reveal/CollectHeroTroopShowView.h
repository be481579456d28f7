#pragma once
// The reveal of one newly obtained hero or troop ("CollectHeroTroopShowView"), opened with the pair (design id,
// ShowStatusType). Openers chain their reveals through the static callbacks: ViewCloseAction after a normal
// close, SkipAnimationEvent after a skip.

#include <cstdint>
#include <string>
#include <utility>

#include "base/Event.h"

// How the revealed unit was obtained.
enum class ShowStatusType : int32_t {
    TroopBySummon = 0,
    TroopByBuildingCollect = 1,
    TroopByLuckyLoot = 2,
    HeroBySummonNoMonth = 3,
    HeroByBuildingCollect = 4,
    HeroByLuckyLoot = 5,
    MonthHeroBySummon = 6,
};

class CollectHeroTroopShowView {
public:
    static constexpr const char* Name = "CollectHeroTroopShowView";
    using Param = std::pair<std::string, ShowStatusType>;

    static inline Event<> ViewCloseAction;
    static inline Event<> SkipAnimationEvent;

    static void ResetStaticFields() {
        ViewCloseAction.Clear();
        SkipAnimationEvent.Clear();
    }
};
