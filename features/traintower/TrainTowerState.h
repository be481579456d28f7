#pragma once
// The signed-in player's trial tower and the settings record of the player's group, as the tower's screens
// read them; null without a player, a tower record or a matching record.

#include <memory>

#include "net/UserDataUpdateManager.h"
#include "net/records/TrainTower.h"
#include "player/TrainTowerSettingOf.h"
#include "player/UserData.h"

namespace train_tower_state {

inline const GdsTrainTowerSetting* Setting() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    return user ? TrainTowerSettingOf(*user) : nullptr;
}

inline TrainTower* Tower() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    return user ? user->TrainTower.get() : nullptr;
}

}  // namespace train_tower_state
