#pragma once
// The statics of the equipment detail pop-up that the hero detail page joins.

#include "base/Event.h"

class EquipmentDetailPopupView {
public:
    // Raised false while the pop-up is open and true when it closes: the hero detail page stops swiping
    // meanwhile.
    static inline Event<bool> ControlHeroDetailSliderEvent;
    static void ResetStaticFields() { ControlHeroDetailSliderEvent.Clear(); }
};
