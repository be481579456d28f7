#pragma once
// The war hall page. Its opening of the war-chest pop-up closes that pop-up again through
// CloseTreasureChestOpenAnimationEvent once the chest has been shown.

#include "base/Event.h"

class AllianceGvgView {
public:
    // The close operations of the open chest-opening pop-ups; raised by the war hall.
    static inline Event<> CloseTreasureChestOpenAnimationEvent;

    static void ResetStaticFields() { CloseTreasureChestOpenAnimationEvent.Clear(); }
};
