/*
 * Connects one quest stage item to its model. SetData fills the model, Look hands the model's
 * values to the shared drawing code, and a tap on an in-progress stage records the static
 * selection, picks the team and opens the team editor. The quest type decides both the team id and
 * the editor's mode.
 */
#include "features/quest/QuestStageItemView.h"

#include <memory>
#include <optional>

#include "features/quest/QuestSetItemModelView.h"
#include "features/quest/QuestStageFacts.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "player/UserData.h"
#include "ui/framework/UiManager.h"
#include "ui/params/EditTeamPageParam.h"

void QuestStageItemView::SetData(const std::string& questSetId, const std::string& stageId, int32_t index,
                                 int32_t dotNum) {
    QuestStageItemModelView& model = ModelView();
    model.StageIndex = index;
    model.QuestSetId = questSetId;
    model.DotNum = dotNum;
    // Comes last because it announces: a listener reacting to it would otherwise read the index
    // and set id of the stage shown before.
    model.SetStageId(stageId);
}

QuestStageItemViewBase::StageLook QuestStageItemView::Look() {
    const QuestStageItemModelView& model = ModelView();
    return {model.CurStage, model.QuestStageEnum, model.IsLast, model.DotNum};
}

void QuestStageItemView::OnButtonClick() {
    QuestStageItemModelView& model = ModelView();
    const GdsStage* stage = model.CurStage;
    // The null check also covers the dereference of the stage further down. Locked and completed
    // stages end here, before the selection is touched.
    if (!stage || model.QuestStageEnum != PvePlotOpenEnum::InProgress) return;
    // Recorded before the page is shown, so the selection already names this stage when the editor
    // opens.
    model.Selected();

    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const std::optional<std::string> questTeam = quest_stage::QuestTeamId(user.get());
    const bool tavern = model.QuestType == QuestType::TavernOfLegend;
    // Without player data a Tavern stage takes the other branch, where no quest team is found
    // either and the id becomes "0". The editor mode below still follows the quest type alone.
    if (tavern && user)
        // Easy and Normal share the easy Tavern team.
        _teamId = QuestSetItemModelView::FocusQuestProvinceEnum == QuestProvinceEnum::Hard ? user->HardToLTeamId
                                                                                           : user->EasyToLTeamId;
    else
        _teamId = questTeam.value_or("0");

    const std::optional<std::string> modesDataId = quest_stage::FirstModeId(*stage);
    // Without a UI manager no page opens, though the selection and _teamId are already set.
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi(EditTeamPage,
                        std::make_shared<EditTeamPageParam>(
                            tavern ? EditTeamPageModeEnum::ToLTeam : EditTeamPageModeEnum::QuestTeam, stage->Id,
                            modesDataId, _teamId, static_cast<GdsEnumArenaType>(-1), 0, std::nullopt, false));
}

void QuestStageItemView::Register() {
    auto& type = engine::ComponentRegistry::Instance().Register<QuestStageItemView>("QuestStageItemView",
                                                                                    engine::PhaseEndOfFrame);
    // The shared fields are registered on this concrete type, as the base only offers the helper
    // and does not register itself.
    AddLookFields(type);
}
