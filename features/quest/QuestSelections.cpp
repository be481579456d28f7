#include "features/quest/QuestSelections.h"

#include <memory>

#include "gamedata/records/campaign/GdsQuestSet.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"

std::string QuestListView::GetSavedQuestKey(std::string_view questSetId) {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (questSetId.empty() || !user || !user->QuestSets) return {};
    auto held = user->QuestSets->find(questSetId);
    if (held == user->QuestSets->end()) return {};
    const int32_t index = held->second.ProvinceIndex;
    std::string key = user->Id + std::string(questSetId) + std::to_string(index);
    const GdsQuestSet* design = OptionalRecord(GdsManager::IdQuestSetDictionary, questSetId);
    if (design && index >= 0 && index < static_cast<int32_t>(design->EasyQuestList.size()))
        key += design->EasyQuestList[static_cast<size_t>(index)];
    return key;
}
