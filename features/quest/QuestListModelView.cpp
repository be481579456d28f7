/*
 * Rebuilds the list of running quest sets from the player data and completes finished ones on the
 * way. Completion executes a command that changes the very map being read, so each id is looked up
 * again before use.
 */
#include "features/quest/QuestListModelView.h"

#include <algorithm>
#include <memory>
#include <string>

#include "features/quest/QuestAutoCommands.h"
#include "gamedata/records/campaign/GdsQuestSet.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"

void QuestListModelView::UpdateInternalData() {
    ModelViewBase::UpdateInternalData();
    // Emptied before the checks below, so an update without player data leaves an empty list
    // instead of pointers from the previous one.
    QuestSetList.clear();
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!user || !user->QuestSets) return;
    // Completing a set removes it from the map, so the walk goes over the ids taken beforehand.
    std::vector<std::string> ids;
    ids.reserve(user->QuestSets->size());
    for (const auto& [id, set] : *user->QuestSets) ids.push_back(id);
    // With A, B and C held and only B finished, B is completed and the list ends with A and C.
    for (const std::string& id : ids) {
        if (!user->QuestSets) break;
        auto held = user->QuestSets->find(id);
        if (held == user->QuestSets->end()) continue;
        PlayerQuestSet* set = &held->second;
        if (user->CheckQuestSetIsFinish(id)) {
            std::make_shared<QuestCompleteCommand>(UserDataUpdateManager::Time, user, id)->Execute();
            std::erase(QuestSetList, set);
            continue;
        }
        if (!OptionalRecord(GdsManager::IdQuestSetDictionary, id)) continue;
        if (std::find(QuestSetList.begin(), QuestSetList.end(), set) == QuestSetList.end()) QuestSetList.push_back(set);
    }
}
