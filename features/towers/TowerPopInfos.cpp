#include "features/towers/TowerPopInfos.h"

#include <memory>

#include "ui/forcepopup/ForcePopupKinds.h"
#include "ui/params/ForcePopupParams.h"

namespace {
using Type = GdsEnumForcedPopupType;
}

ChallengeBattlePopInfo::ChallengeBattlePopInfo() : ScreenPopInfo(Type::EventPreview, SceneEnum::City, 1, ViewName) {}

EventTowerPopInfo::EventTowerPopInfo(std::string eventTowerId)
    : ScreenPopInfo(Type::EventPreview, SceneEnum::City, 0, ViewName), _eventTowerId(std::move(eventTowerId)) {}

std::any EventTowerPopInfo::ScreenParam() const {
    auto param = std::make_shared<EventTowerPopupViewIps>();
    param->EventTowerId = _eventTowerId;
    return param;
}

void RegisterTowerPopupKinds() {
    ForcePopupKinds::AddKind<ChallengeBattlePopInfo>("ChallengeBattlePopInfo");
    ForcePopupKinds::AddKind<EventTowerPopInfo, std::string>("EventTowerPopInfo");
}
