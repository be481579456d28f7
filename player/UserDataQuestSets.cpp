#include "player/UserData.h"

void UserData::AddQuestSet(const PlayerQuestSet* questSet) {
    if (!questSet) return;
    if (!QuestSets) QuestSets.emplace();
    QuestSets->insert_or_assign(questSet->Id, *questSet);
}

void UserData::InitQuestSetData() {}
