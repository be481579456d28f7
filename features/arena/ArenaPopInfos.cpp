/*
 * Remembers which season start an announcement was shown for, then lets the base class open the
 * pop-up. Both kinds go through StorePopped and differ in the stored key, the user field they read
 * and the values given to the base constructor.
 */
#include "features/arena/ArenaPopInfos.h"

#include <string>

#include "net/PlayerPrefsUtil.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"
#include "ui/forcepopup/ForcePopupKinds.h"

namespace {

using Type = GdsEnumForcedPopupType;

// Stores the start time under the player's key; nothing without a loaded player.
void StorePopped(const char* key, int64_t UserData::*startTime) {
    // The member pointer picks the start time to store, so one function serves both kinds.
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!user || !PlayerPrefsUtil::UserId()) return;
    PlayerPrefsUtil::SetString(key, std::to_string((*user).*startTime));
}

}  // namespace

RankArenaPopInfo::RankArenaPopInfo() : ScreenPopInfo(Type::EventPreview, SceneEnum::City, 6, ViewName) {}

void RankArenaPopInfo::DoPop(PopCallback callback) {
    // Written before the base opens the screen, so the mark is already stored when the callback
    // can run.
    StorePopped(PoppedKey, &UserData::RankArenaFightStartTime);
    ScreenPopInfo::DoPop(std::move(callback));
}

TournamentPopInfo::TournamentPopInfo() : ScreenPopInfo(Type::EventPreview, SceneEnum::City, 7, ViewName) {}

void TournamentPopInfo::DoPop(PopCallback callback) {
    StorePopped(PoppedKey, &UserData::TournamentFightStartTime);
    ScreenPopInfo::DoPop(std::move(callback));
}

void RegisterArenaPopupKinds() {
    ForcePopupKinds::AddKind<RankArenaPopInfo>("RankArenaPopInfo");
    ForcePopupKinds::AddKind<TournamentPopInfo>("TournamentPopInfo");
}
