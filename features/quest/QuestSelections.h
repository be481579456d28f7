#pragma once
// The quest hub's static selections that outlive its screens: where the quest list stands, the quest set and
// the index of the quest stage chosen last, and the province mode the quest sets focus. The fight start of the
// team editor reads the choice and writes the list's state.

#include <cstdint>
#include <string>
#include <string_view>

#include "features/quest/QuestSetItemModelView.h"
#include "player/records/QuestRecords.h"
#include "ui/params/QuestState.h"

class QuestListView {
public:
    static inline QuestState CurQuestState = QuestState::Map;
    // Prefixes of the stored flags that mark a quest's opening and closing dialogues as played.
    static constexpr std::string_view QuestBegin = "quest_begin_";
    static constexpr std::string_view QuestComplete = "quest_complete_";

    // The key of the current quest of a set: player id, set id, current index in decimal and the province at that
    // index of the easy list, unseparated. Empty for an empty id or a set the player does not hold; an index
    // outside the easy list (or a set without design) adds no province.
    static std::string GetSavedQuestKey(std::string_view questSetId);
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
