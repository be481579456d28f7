#pragma once
// The reveal of one newly obtained hero or troop ("CollectHeroTroopShowView"), opened with a
// CollectHeroTroopShowParam. Openers chain their reveals through the static callbacks: ViewCloseAction after
// a normal close, SkipAnimationEvent after a skip.

#include "base/Event.h"
#include "features/heroes/reveal/ShowStatusType.h"

class CollectHeroTroopShowView {
public:
    static constexpr const char* Name = "CollectHeroTroopShowView";

    static inline Event<> ViewCloseAction;
    static inline Event<> SkipAnimationEvent;

    static void ResetStaticFields() {
        ViewCloseAction.Clear();
        SkipAnimationEvent.Clear();
    }
};
