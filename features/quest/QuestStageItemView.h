#pragma once
// One stage of the quest stage list, over QuestStageItemModelView: the shared stage look, and a tap on an
// in-progress stage records the selection and opens the team editor for the quest (or Tavern of Legend) fight.

#include <cstdint>
#include <string>

#include "features/quest/QuestStageItemModelView.h"
#include "features/quest/QuestStageItemViewBase.h"
#include "ui/framework/ViewBase.h"

class QuestStageItemView : public ViewBase<QuestStageItemModelView, QuestStageItemViewBase> {
public:
    static constexpr const char* EditTeamPage = "EditTeamPage";

    // Fills the model in the order index, quest set, dots, stage id; the stage id announces the change.
    void SetData(const std::string& questSetId, const std::string& stageId, int32_t index, int32_t dotNum);
    void OnButtonClick() override;

    static void Register();

protected:
    StageLook Look() override;
};
