#pragma once
// One stage of the focused quest set's stage list: its design record, its state in the focused level, whether
// it ends the current quest's province and the set's quest type. Starting a stage records the static
// selection that the team editor builds the quest fight from.

#include <cstdint>
#include <optional>
#include <string>

#include "gamedata/records/campaign/GdsQuestSet.h"
#include "net/records/ChallengeBattleStage.h"
#include "ui/framework/ModelViewBase.h"

class GdsStage;

class QuestStageItemModelView : public ModelViewBase {
public:
    // Filled by the item view in the order index, quest set, dots, stage id: only the stage id announces.
    std::string QuestSetId;
    int32_t StageIndex = 0;
    // Path dots after the item; 2 unless the list sets it.
    int32_t DotNum = 2;

    const std::optional<std::string>& StageId() const { return _stageId; }
    // Looks the stage up and always announces. An id the stage table lacks leaves no record (logged once).
    void SetStageId(const std::string& stageId);
    const GdsStage* CurStage = nullptr;

    PvePlotOpenEnum QuestStageEnum = PvePlotOpenEnum::Locked;
    ::QuestType QuestType = ::QuestType::Normal;
    // The stage is the last of the current quest's Easy province (by index, for every level).
    bool IsLast = false;

    // The selection of the stage started last.
    static inline std::string SelectedStageId;
    static inline std::string SelectedQuestSetId;
    // The set's quest index when the stage was started.
    static inline int32_t SelectedQuestIndex = 0;

    bool DataReady() const override { return _stageId.has_value(); }
    // State in the focused level, quest type and last flag; nothing without a set id. A set the player no longer
    // holds, or without a design record, keeps the quest type and the last flag.
    void UpdateInternalData() override;
    void Selected();
    // Forgets the stage without announcing.
    void ClearData() override;
    static void ResetStaticFields();

private:
    std::optional<std::string> _stageId;
};
