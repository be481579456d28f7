#pragma once
// The view of one board cell's pawn. So far only its static mana event, which the presentation of mana
// results raises and the unit bars listen to; the pawn views themselves come with the board presenter.

#include <cstdint>
#include <string>

#include "base/Event.h"

class PawnView {
public:
    // guid, mana change.
    static inline Event<const std::string&, int32_t> WarriorManaChangeEvent;

    static void ResetStaticFields() { WarriorManaChangeEvent.Clear(); }
};
