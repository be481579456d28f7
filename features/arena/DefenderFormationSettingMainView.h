#pragma once
// What the ranked arena's defender formation screen tells the screens that opened it: the formation the player
// picked. The screen itself opens by name ("DefenderFormationSettingMainView") with the pair (formation setting
// id, current formation id).

#include <string>

#include "base/Event.h"

class DefenderFormationSettingMainView {
public:
    static constexpr const char* Name = "DefenderFormationSettingMainView";
    // Raised with the formation id the player picked.
    static inline Event<const std::string&> ChangeDefenderId;

    static void ResetStaticFields() { ChangeDefenderId.Clear(); }
};
