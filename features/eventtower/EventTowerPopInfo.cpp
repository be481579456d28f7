/*
 * Describes the forced pop-up to the queue and hands the tower's id on to the screen that opens.
 */
#include "features/eventtower/EventTowerPopInfo.h"

#include <memory>
#include <utility>

#include "ui/forcepopup/ForcePopupKinds.h"
#include "ui/params/ForcePopupParams.h"

EventTowerPopInfo::EventTowerPopInfo(std::string eventTowerId)
    : ScreenPopInfo(GdsEnumForcedPopupType::EventPreview, SceneEnum::City, 0, ViewName),
      _eventTowerId(std::move(eventTowerId)) {}

// The any holds a shared pointer to the parameter object, which EventTowerPopupView::SetData
// unpacks again through ParamAs.
std::any EventTowerPopInfo::ScreenParam() const {
    auto param = std::make_shared<EventTowerPopupViewIps>();
    param->EventTowerId = _eventTowerId;
    return param;
}

void RegisterEventTowerPopupKind() {
    // The screen registration runs again in every screen test; the kind is added once.
    if (!ForcePopupKinds::Has("EventTowerPopInfo"))
        ForcePopupKinds::AddKind<EventTowerPopInfo, std::string>("EventTowerPopInfo");
}
