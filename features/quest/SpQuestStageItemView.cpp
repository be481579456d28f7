/*
 * Shows one special quest stage and leads a tap on it to the team editor. SetData feeds the model,
 * the shared base draws what Look returns, and the board's refresh event makes the model recompute
 * its status while the item is enabled. A tap passes its checks, stores the team id, and then
 * opens the editor either directly or from the end of the opening story, so the id has to be set
 * before OpenEditTeamPage runs.
 */
#include "features/quest/SpQuestStageItemView.h"

#include <memory>
#include <optional>

#include "features/events/spseason/SpQuestStageListBoardView.h"
#include "features/quest/QuestStageFacts.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "net/PlayerPrefsUtil.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "player/UserData.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/EditTeamPageParam.h"

// Unpacks the board's data for SetData; a null item is skipped.
void SpQuestStageItemView::ProcessItemCard(SpQuestStageItemView* item, const SpQuestStageItemData& data) {
    if (item) item->SetData(data.SeasonId, data.ProvinceIndex, data.StageIndex, data.StageListBoardViewPageType);
}

void SpQuestStageItemView::SetData(const std::string& seasonId, int32_t provinceIndex, int32_t stageIndex,
                                   SpQuestStageListBoardViewPageType pageType) {
    std::string questId;
    // The running set is looked up by the update manager's time on every call, so a reused item
    // follows a change of set.
    UserData::GetSpQuestId(UserDataUpdateManager::Time, questId);
    SpQuestStageItemModelView& model = ModelView();
    model.SetData(questId, seasonId, provinceIndex, SpQuestStageItemModelView::DifficultyIndex(pageType), stageIndex,
                  pageType);
    // Not drawn without a running set or a stage; a reused item shows nothing of its earlier stage.
    if (!model.DataReady()) ShowDefaultData();
}

void SpQuestStageItemView::RefreshSpQuestItemStatus(int32_t /*index*/) { ModelView().RefreshItemStatus(); }

void SpQuestStageItemView::OnEnable() {
    QuestStageItemViewBase::OnEnable();
    // The handler captures a bare this, which holds only because OnDisable resets the
    // subscription. The base is enabled before the first notice can arrive, and OnDisable undoes
    // the two in reverse order.
    _boardRefresh = SpQuestStageListBoardView::RefreshSpQuestItemStatus.Subscribe(
        [this](int32_t index) { RefreshSpQuestItemStatus(index); });
}

void SpQuestStageItemView::OnDisable() {
    _boardRefresh.Reset();
    QuestStageItemViewBase::OnDisable();
}

// Reads the model afresh on each call, so a status recomputed by the board's notice appears at the
// next draw.
QuestStageItemViewBase::StageLook SpQuestStageItemView::Look() {
    const SpQuestStageItemModelView& model = ModelView();
    return {model.CurStage, model.QuestStageEnum, model.IsLast, model.DotNum};
}

void SpQuestStageItemView::OnButtonClick() {
    SpQuestStageItemModelView& model = ModelView();
    // Only a stage in progress reacts; locked or finished ones ignore the tap before any selection
    // is recorded.
    if (!model.DataReady() || !model.CurStage || model.QuestStageEnum != PvePlotOpenEnum::InProgress) return;
    model.Selected();

    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // Kept in a member because the editor may open much later, after the story. Without a team it
    // is the empty string.
    _teamId = quest_stage::QuestTeamId(user.get()).value_or("");

    // Province "P1" in set "S2" gives "sp_quest_drama_event_P1S2", so the story counts as new
    // again in another set. Only the key's presence matters, not its value. A province without a
    // story writes no mark and goes straight to the editor.
    const std::string key = DramaEventKey + model.ProvinceId + model.QuestSetId;
    if (!PlayerPrefsUtil::HasKey(key) && !model.StartDrama.empty()) {
        // Marked before the story shows, so leaving during the story does not show it again.
        PlayerPrefsUtil::SetString(key, key);
        // The item can be destroyed or reused while the story plays; the Ref covers the first
        // case, and the editor opens with whatever the model holds at the end.
        ViewHelper::ShowStoryLineView(model.StartDrama, [self = engine::Ref<SpQuestStageItemView>(this)] {
            if (SpQuestStageItemView* item = self.Get()) item->OpenEditTeamPage();
        });
        return;
    }
    OpenEditTeamPage();
}

void SpQuestStageItemView::OpenEditTeamPage() {
    const SpQuestStageItemModelView& model = ModelView();
    const GdsStage* stage = model.CurStage;
    // Without a stage the mode id stays unset, and the editor is still requested.
    const std::optional<std::string> modesDataId = stage ? quest_stage::FirstModeId(*stage) : std::nullopt;
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi(EditTeamPage,
                        std::make_shared<EditTeamPageParam>(
                            EditTeamPageModeEnum::SpQuest, _teamId, modesDataId, model.StageId(),
                            std::optional<std::string>(SpQuestFightType), model.QuestSetId,
                            SpQuestStageItemModelView::DifficultyIndex(model.StageListBoardViewPageType)));
}

void SpQuestStageItemView::Register() {
    auto& type = engine::ComponentRegistry::Instance().Register<SpQuestStageItemView>("SpQuestStageItemView",
                                                                                      engine::PhaseEndOfFrame);
    AddLookFields(type);
}
