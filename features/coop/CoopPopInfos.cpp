/*
 * Builds the co-op and raid pop-up entries, each tied to its own screen name, and registers them
 * by class name so that a queue can create them from plain arguments.
 */
#include "features/coop/CoopPopInfos.h"

#include <utility>

#include "features/coop/coop/GvePopupView.h"
#include "ui/forcepopup/ForcePopupKinds.h"

namespace {
using Type = GdsEnumForcedPopupType;
}

GvePopInfo::GvePopInfo(std::string mapId, std::string seasonId)
    : ScreenPopInfo(Type::GveStart, SceneEnum::City, 0, ViewName),
      _mapId(std::move(mapId)),
      _seasonId(std::move(seasonId)) {}

std::any GvePopInfo::ScreenParam() const { return std::make_shared<GvePopupViewIps>(_mapId, _seasonId); }

// The record is moved into one shared object, and ScreenParam hands out that same object on each
// call rather than a copy.
TitanPopInfo::TitanPopInfo(ForcePop forcePop)
    : ScreenPopInfo(Type::RewardShow, SceneEnum::City, 0, ViewName),
      _forcePop(std::make_shared<ForcePop>(std::move(forcePop))) {}

WorldBossPopInfo::WorldBossPopInfo(ForcePop forcePop)
    : ScreenPopInfo(Type::EventPreview, SceneEnum::City, 5, ViewName), _forcePop(std::move(forcePop)) {}

// The types after each kind mirror its constructor's parameters, so the two change together.
void RegisterCoopPopupKinds() {
    ForcePopupKinds::AddKind<GvePopInfo, std::string, std::string>("GvePopInfo");
    ForcePopupKinds::AddKind<TitanPopInfo, ForcePop>("TitanPopInfo");
    ForcePopupKinds::AddKind<WorldBossPopInfo, ForcePop>("WorldBossPopInfo");
}
