#pragma once
// What the quest stage list shows for the focused quest set: which levels it has, the stage ids of the
// current quest's province per level with the stage to centre on and the item template of each level, the
// quest's title and time left, the quest type, and the level shown. A cleared Easy level moves the selection
// to the first uncleared later level.

#include <cstdint>
#include <string>
#include <vector>

#include "features/quest/QuestSetItemModelView.h"
#include "gamedata/records/campaign/GdsQuestSet.h"
#include "player/records/QuestRecords.h"
#include "ui/framework/ModelViewBase.h"

class QuestStageListModelView : public ModelViewBase {
public:
    ::QuestSetEnum QuestSetEnum = ::QuestSetEnum::Single;
    // Per level: the number of stages recorded minus one, at least 0.
    int32_t EasyStageIndex = 0;
    int32_t NormalStageIndex = 0;
    int32_t HardStageIndex = 0;
    // Per level: the province record's own stage list (none until a province was found).
    const std::vector<std::string>* EasyStageList = nullptr;
    const std::vector<std::string>* NormalStageList = nullptr;
    const std::vector<std::string>* HardStageList = nullptr;
    // End of the current quest minus the server time; negative once it is over.
    int64_t LeftTime = 0;
    std::string QuestTitle;
    // The item template of each level: the preview image of its province's first stage; overwritten only when
    // a first stage is found.
    std::string EasyStageTemplatePath;
    std::string NormalStageTemplatePath;
    std::string HardStageTemplatePath;
    QuestProvinceEnum SelectQuestProvinceEnum = QuestProvinceEnum::Easy;
    ::QuestType QuestType = ::QuestType::Normal;

    // Recomputes from the quest focus and the player data. A set no longer held, or a level list without an
    // entry at the current quest, keeps the values that cannot be computed.
    void UpdateInternalData() override;
    // Shows a level: the model's level and the quest focus's level.
    void SwitchSelectModes(QuestProvinceEnum level);

    // The members of one level.
    int32_t StageIndexOf(QuestProvinceEnum level) const;
    const std::vector<std::string>* StageListOf(QuestProvinceEnum level) const;
    const std::string& TemplatePathOf(QuestProvinceEnum level) const;

private:
    // Fills one level from its province list; false (the level's members unchanged) when the list has no
    // province at `index` or the province has no record.
    bool UpdateLevel(QuestProvinceEnum level, const std::vector<std::string>* provinces, int32_t index,
                     const PlayerQuestSet& set);
};
