#pragma once
// The guide the shortage pop-ups give when a purchase would not fit the storage: a dialogue that asks to build
// or upgrade the storage of the resource, whose button clears the screens, shows the HUD and focuses the city
// tile to work on.

#include "base/Event.h"
#include "gamedata/rules/PlayerResourceEnum.h"
#include "gamedata/settings/BuildingEnum.h"

class ResourceStorageGuide {
public:
    // The dialogue for the storage of the resource (food storage for food, iron storage for anything else);
    // following it raises isToCity on the way to the city.
    static void ShowJumpGuideConfirmDlg(PlayerResourceEnum resource, Event<>& isToCity);
    // Clears the Normal and Popup layers, raises isToCity, opens the HUD and focuses the lowest-level building
    // of the kind on an unlocked tile; when another one of the kind may be built, the lowest-level plain or
    // ruin it would stand on instead. Without such a tile the lowest-level ruin, else nothing.
    static void JumpToSuitableBuildingLookAt(BuildingEnum kind, Event<>& isToCity);
};
