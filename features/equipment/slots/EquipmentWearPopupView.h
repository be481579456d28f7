#pragma once
// The wear pop-up for one part of one hero. While it is open the hero detail page must not page to another
// hero: it raises ControlHeroDetailSliderEvent with false when it receives its parameters and with true when it
// closes.

#include "base/Event.h"

class EquipmentWearPopupView {
public:
    static inline Event<bool> ControlHeroDetailSliderEvent;

    static void ResetStaticFields() { ControlHeroDetailSliderEvent.Clear(); }
};
