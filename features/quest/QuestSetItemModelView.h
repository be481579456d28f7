#pragma once
// What one quest set shows on the quest screens: its current province's names and icon, the time left of its
// current quest, and its new and complete flags and kind. The quest screens' one focus (the set opened, its
// level and kind) lives here as statics; every enabled item model hears its changes.

#include <cstdint>
#include <optional>
#include <string>

#include "base/Event.h"
#include "player/records/QuestRecords.h"
#include "ui/framework/ModelViewBase.h"

// How many levels a quest set has.
enum class QuestSetEnum : int32_t { Single = 0, Double = 1, Treble = 2, ChallengeEvent = 3 };

class QuestSetItemModelView : public ModelViewBase {
public:
    const std::string& QuestSetId() const { return questSetId_; }
    // Announces a change only when the id changes.
    void SetQuestSetId(std::string id) { SetValue(questSetId_, std::move(id)); }

    std::string DisplayName;
    std::string Title;
    std::string IconPath;
    // End of the current quest minus the server time; negative once it has ended.
    int64_t LeftTime = 0;
    bool IsNew = false;
    // The current quest is cleared in every level the set has.
    bool IsComplete = false;
    ::QuestSetEnum QuestSetEnum = ::QuestSetEnum::Single;

    // Raised with true when a focus is set (the same one again too), with false when it is dropped.
    static inline Event<bool> FocusQuestChangeEvent;
    static inline std::optional<std::string> FocusedQuestSetId;
    static inline ::QuestSetEnum FocusedQuestSetEnum = ::QuestSetEnum::Single;
    static inline QuestProvinceEnum FocusQuestProvinceEnum = QuestProvinceEnum::Easy;

    bool DataReady() const override { return !questSetId_.empty(); }
    void Activate() override;
    void Deactivate() override;
    // Rebuilds the fields from the held set without announcing; an id not held keeps every field.
    void UpdateInternalData() override;

    static void SetFocusedQuest(std::string questSetId, QuestProvinceEnum level, ::QuestSetEnum kind);
    // Drops the focused set; its level and kind keep their values.
    static void SetNotFocused();
    static void ResetStaticFields();

private:
    std::string questSetId_;
    Event<bool>::Subscription focusSubscription_;
};
