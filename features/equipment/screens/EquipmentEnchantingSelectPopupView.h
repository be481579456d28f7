#pragma once
// The enchanting material selection pop-up. Every change of its picks raises OnEquipSelectedListEvent with the
// picked ids, and every enabled equipment card frames itself exactly when its id is among them.

#include <string>
#include <vector>

#include "base/Event.h"

class EquipmentEnchantingSelectPopupView {
public:
    static inline Event<const std::vector<std::string>&> OnEquipSelectedListEvent;

    static void ResetStaticFields() { OnEquipSelectedListEvent.Clear(); }
};
