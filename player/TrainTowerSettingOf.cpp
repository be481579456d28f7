/*
 * Collects the player's group keys, ignoring their values, and leaves the choice of record to the
 * store's group lookup.
 */
#include "player/TrainTowerSettingOf.h"

#include <string>
#include <vector>

#include "gamedata/records/towers/GdsTrainTowerSetting.h"
#include "gamedata/store/GdsManager.h"
#include "player/UserData.h"

const GdsTrainTowerSetting* TrainTowerSettingOf(const UserData& user) {
    // A missing map skips the lookup; an empty one still searches, with no keys.
    if (!user.PlayerGroup) return nullptr;
    std::vector<std::string> groups;
    for (const auto& [key, value] : *user.PlayerGroup) groups.push_back(key);
    return GdsManager::GetDataByUserGroup(&groups, GdsManager::IdTrainTowerSettingDictionary.get());
}
