/*
 * Gives the hub's entries read access to the current time, the held player, the settings records
 * and a few rules. Records and players are returned as borrowed pointers, which callers test for
 * null and do not delete. Settings come from the store's cached pointer or, failing that, from a
 * lookup by a fixed id, while the group variants choose a record by the player's groups.
 */
#include "features/quest/hub/PveHubData.h"

#include "features/challengebattle/ChallengeBattleRules.h"
#include "gamedata/records/campaign/GdsHistory.h"
#include "gamedata/records/towers/GdsChallengeBattleSetting.h"
#include "gamedata/records/towers/GdsTrainTowerSetting.h"
#include "gamedata/records/towers/GdsWorldBoss.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/CostItem.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"

namespace pve_hub {

namespace {

// A settings record once cached or while its table is loaded; null otherwise, so missing design data shows
// nothing instead of failing.
template <class T>
const T* Cached(const T* cache, const std::unique_ptr<GdsDataDictionary<T>>& table, std::string_view id) {
    // The table is consulted only while the cached pointer is null, and the result is not written
    // back to the cache.
    return cache ? cache : OptionalRecord(table, id);
}

template <class T>
const T* ForGroups(const UserData& user, const std::unique_ptr<GdsDataDictionary<T>>& table) {
    // The list is a local whose address is lent for the lookup below, so it must live until that
    // call returns.
    const std::vector<std::string> groups = Groups(user);
    return GdsManager::GetDataByUserGroup(&groups, table.get());
}

}  // namespace

int64_t Now() { return UserDataUpdateManager::Time; }

// The shared pointer in UserDataUpdateManager keeps ownership. Fetch the player anew for each use,
// since this raw pointer does not keep it alive.
UserData* HeldPlayer() { return UserDataUpdateManager::UserDataInstance.get(); }

std::vector<std::string> Groups(const UserData& user) {
    std::vector<std::string> groups;
    // Only the keys are collected; a player without group data gives an empty list.
    if (user.PlayerGroup)
        for (const auto& [key, value] : *user.PlayerGroup) groups.push_back(key);
    return groups;
}

// No cost at all passes. Otherwise a Check result of 0 is the one that counts as met.
bool Passes(const std::shared_ptr<Cost>& cost, UserData& user) { return !cost || cost->Check(&user, nullptr) == 0; }

int64_t FirstRequireValue(const std::shared_ptr<Cost>& cost) {
    // The emptiness test must precede front(), which is undefined on an empty vector. Only the
    // first item is read, so a cost with several items still yields one value.
    if (!cost || cost->Items.empty() || !cost->Items.front()) return 0;
    return cost->Items.front()->GetRequireValue(nullptr);
}

const GdsSetting* Setting() { return Cached(GdsManager::_gdsSetting, GdsManager::IdSettingDictionary, "1"); }

const GdsChallengeBattleSetting* ChallengeBattleSetting() {
    return Cached(GdsManager::_gdsChallengeBattleSetting, GdsManager::IdChallengeBattleSettingDictionary, "1");
}

const GdsHistorySetting* HistorySetting() {
    return Cached(GdsManager::_gdsHistorySetting, GdsManager::IdHistorySettingDictionary, "1");
}

const GdsWorldBoss* WorldBossSetting() {
    // This record is looked up under "0", unlike the other settings here, which use "1".
    return Cached(GdsManager::_gdsWorldBoss, GdsManager::IdWorldBossDictionary, "0");
}

const GdsWorldBoss* WorldBossForGroups(const UserData& user) {
    return ForGroups(user, GdsManager::IdWorldBossDictionary);
}

const GdsTrainTowerSetting* TrainTowerForGroups(const UserData& user) {
    return ForGroups(user, GdsManager::IdTrainTowerSettingDictionary);
}

bool QuestsOpen(const UserData& user) {
    const GdsSetting* setting = Setting();
    // Without a settings record the quests count as closed. With a requirement of 10, level 10 is
    // already enough.
    return setting && user.Level >= setting->QuestRequirement;
}

const ChallengeBattleStage* FirstInProgressStage(const ChallengeBattle& battle) {
    if (!battle.Stages) return nullptr;
    // The first match in the dictionary's own order wins. The returned pointer refers into the
    // battle's stages, so it must not outlive them.
    for (const auto& [id, stage] : *battle.Stages)
        if (stage.Status == PvePlotOpenEnum::InProgress) return &stage;
    return nullptr;
}

bool CanPayChallengeStage(int32_t stageLevel, UserData& user) {
    return ChallengeBattleRules::CanPayFightCost(user, stageLevel);
}

}  // namespace pve_hub
