#pragma once
// The equipment detail pop-up. While it shows a piece the hero detail page must not page to another hero: it
// raises ControlHeroDetailSliderEvent with false when it receives valid data and with true when it is disabled.

#include "base/Event.h"

class EquipmentDetailPopupView {
public:
    static inline Event<bool> ControlHeroDetailSliderEvent;

    static void ResetStaticFields() { ControlHeroDetailSliderEvent.Clear(); }
};
