/*
 * Describes the challenge-battle notice as an event-preview pop-up for the City scene and
 * registers its kind by name.
 */
#include "features/towers/TowerPopInfos.h"

#include "ui/forcepopup/ForcePopupKinds.h"

namespace {
using Type = GdsEnumForcedPopupType;
}

ChallengeBattlePopInfo::ChallengeBattlePopInfo() : ScreenPopInfo(Type::EventPreview, SceneEnum::City, 1, ViewName) {}

void RegisterTowerPopupKinds() { ForcePopupKinds::AddKind<ChallengeBattlePopInfo>("ChallengeBattlePopInfo"); }
