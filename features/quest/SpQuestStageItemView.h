#pragma once
// One stage of the special quest board, over SpQuestStageItemModelView: the shared stage look, recomputed
// when the board refreshes. A tap on an in-progress stage records the selection and opens the team editor
// for the special quest fight, after the province's opening story the first time the player starts there.

#include <cstdint>
#include <string>

#include "base/Event.h"
#include "features/events/spseason/SpQuestStageItemModelView.h"
#include "features/quest/QuestStageItemViewBase.h"
#include "features/quest/SpQuestStageItemData.h"
#include "ui/framework/ViewBase.h"

class SpQuestStageItemView : public ViewBase<SpQuestStageItemModelView, QuestStageItemViewBase> {
public:
    static constexpr const char* EditTeamPage = "EditTeamPage";
    // Per-player stored mark of a province's opening story, followed by the province id and the set id.
    static constexpr const char* DramaEventKey = "sp_quest_drama_event_";
    // The special quest fight type, as the team editor takes it.
    static constexpr const char* SpQuestFightType = "16";

    // The board's list filling.
    static void ProcessItemCard(SpQuestStageItemView* item, const SpQuestStageItemData& data);
    // The set running now, the season's schedule of the page (Normal 1, else 0), the province and the stage.
    void SetData(const std::string& seasonId, int32_t provinceIndex, int32_t stageIndex,
                 SpQuestStageListBoardViewPageType pageType);
    // The board's refresh notice (its unlock index is not used).
    void RefreshSpQuestItemStatus(int32_t index);
    void OnButtonClick() override;

    static void Register();

protected:
    void OnEnable() override;
    void OnDisable() override;
    StageLook Look() override;

private:
    void OpenEditTeamPage();

    Event<int32_t>::Subscription _boardRefresh;
};
