#pragma once
// The forced start pop-up of an event tower: queued while the tower's fight span runs, it opens
// "EventTowerPopupView" for the tower (order 0, an event preview, in the city).

#include <any>
#include <string>

#include "ui/forcepopup/ScreenPopInfo.h"

class EventTowerPopInfo : public ScreenPopInfo {
public:
    static constexpr const char* ViewName = "EventTowerPopupView";
    explicit EventTowerPopInfo(std::string eventTowerId);

protected:
    // An EventTowerPopupViewIps of the tower.
    std::any ScreenParam() const override;

private:
    std::string _eventTowerId;
};

// Adds the kind to ForcePopupKinds as "EventTowerPopInfo".
void RegisterEventTowerPopupKind();
