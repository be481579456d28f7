#pragma once
// The quest hub's static selections that outlive its screens: where the quest list stands, the quest set and
// the index of the quest stage chosen last, and the province mode the quest sets focus. The fight start of the
// team editor reads the choice and writes the list's state.

#include <cstdint>
#include <string>

#include "features/quest/QuestSetItemModelView.h"
#include "player/records/QuestRecords.h"
#include "ui/params/QuestState.h"

class QuestListView {
public:
    static inline QuestState CurQuestState = QuestState::Map;
    static void ResetStaticFields() { CurQuestState = QuestState::Map; }
};

class QuestStageItemModelView {
public:
    static inline std::string SelectedQuestSetId;
    static inline int32_t SelectedQuestIndex = 0;
    static void ResetStaticFields() {
        SelectedQuestSetId.clear();
        SelectedQuestIndex = 0;
    }
};
