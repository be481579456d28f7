/*
 * Merges the player's task record, the mission's game record and the running battle pass into a
 * card, and handles its two buttons. SetData stores the two ids and raises the data change;
 * UpdateInternalData rebuilds the model from them, and Refresh turns the status into visible
 * nodes. The button listeners live from OnEnable to OnDisable, which also makes the card forget
 * its task, so it needs SetData again before it has data to show.
 */
#include "features/arena/ranked/RankArenaMissionItemView.h"

#include <algorithm>

#include "features/tasks/ActiveTaskCommands.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "foundation/StaticResetRegistry.h"
#include "gamedata/records/events/GdsScheduledSubTask.h"
#include "gamedata/rules/ViewJump.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "player/PlayerCommands.h"
#include "player/UserData.h"
#include "player/records/TaskRecords.h"
#include "ui/facade/GoNow.h"
#include "ui/widgets/UiYield.h"

using PlinthUtils::Utility;

void RankArenaMissionItemModelView::SetData(const std::string& activeTaskId, const std::string& missionId) {
    ActiveTaskId = activeTaskId;
    MissionId = missionId;
    InvokeDataChangeEvent();
}

void RankArenaMissionItemModelView::UpdateInternalData() {
    // Reset first, since the same card can be given another mission: one that is absent from the
    // task's maps must read as under way with progress 0, not keep the former mission's values.
    Status = ScheduledTaskStatus::Unaccepted;
    Progress = 0;
    if (const ActiveTask* task = active_task::Held(UserDataUpdateManager::UserDataInstance.get(), ActiveTaskId)) {
        if (task->Tasks && task->Tasks->contains(MissionId)) Status = task->Tasks->at(MissionId);
        if (task->Progresses && task->Progresses->contains(MissionId)) Progress = task->Progresses->at(MissionId);
    }
    const GdsScheduledSubTask* mission = OptionalRecord(GdsManager::IdScheduledSubTaskDict, MissionId);
    // Without a game record these fields fall back to empty values, so nothing of a former mission
    // remains.
    MaxProgress = mission ? mission->ActionTimes : 0;
    MissionDesc = mission ? mission->GetDesc() : std::string();
    MissionYield = mission ? mission->Rewards : nullptr;
    Jump = mission ? mission->ViewJump : nullptr;
    TaskPoint = mission ? mission->Point : 0;
    // Both pass fields are cleared before the early return below, so a player without passes does
    // not keep old points.
    BpPoint = 0;
    BattlePassRunning = false;
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user || !user->BattlePassDataDic) return;
    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    // Only the first running pass counts; later ones are not looked at.
    for (const auto& [passId, pass] : *user->BattlePassDataDic) {
        // Both bounds are exclusive: a pass from 100 to 200 runs at 101 to 199, but not at 100 or
        // 200.
        if (!(pass.StartTime < now && now < pass.EndTime)) continue;
        BattlePassRunning = true;
        // The loop has no break, so with two entries for the same pass the later one's points
        // stand. Without an entry the points stay 0 though the pass counts as running.
        if (mission)
            for (const auto& entry : mission->TaskBpPoints)
                if (entry && entry->RefBpId == passId) BpPoint = entry->Points;
        return;
    }
}

void RankArenaMissionItemView::SetData(const std::string& activeTaskId, const std::string& missionId) {
    ModelView().SetData(activeTaskId, missionId);
    GetNode()->SetName(std::string(NodePrefix) + missionId);
}

void RankArenaMissionItemView::Refresh() {
    const RankArenaMissionItemModelView& model = ModelView();
    // Accepted is the claimable state here and Unaccepted the one still under way. Ended matches
    // none of the three flags, so such a card shows no button, mask or mark, just its text and
    // progress.
    const bool accepted = model.Status == ScheduledTaskStatus::Accepted;
    const bool collected = model.Status == ScheduledTaskStatus::Collected;
    const bool unaccepted = model.Status == ScheduledTaskStatus::Unaccepted;
    if (engine::Button* collect = CollectButton.Get()) {
        collect->GetNode()->SetActive(accepted);
        // Written at each refresh, so it also gives back the button that CollectButtonClick
        // switched off if the mission is still claimable.
        collect->interactable = accepted;
    }
    if (engine::Text* desc = Desc.Get()) desc->text = model.MissionDesc;
    if (::UiYield* rewards = UiYield.Get()) rewards->Init(model.MissionYield, false, nullptr, true);
    if (engine::Text* progress = ProgressText.Get())
        progress->text = collected ? std::string()
                                   : I18N::GetString("ui_progress") + std::to_string(model.Progress) + "/" +
                                         std::to_string(model.MaxProgress);
    Utility::SetActive(Mask, collected);
    Utility::SetActive(CompletedMark, collected);
    // A jump record of type Null counts as no jump. While the mission is under way, the go-to
    // button and the un-collected mark therefore exclude each other.
    const bool canJump = model.Jump && model.Jump->JumpType != JumpType::Null;
    if (engine::Button* go = GoToButton.Get()) go->GetNode()->SetActive(unaccepted && canJump);
    Utility::SetActive(UnCollectedNode, unaccepted && !canJump);
    // The slider is capped but the text is not: 7 of 5 reads "7/5" with a full slider, and 2 of 5
    // sets 0.4. A maximum of 0 fills the slider, which also avoids dividing by zero.
    if (engine::Slider* slider = TaskSlider.Get())
        slider->SetValue(model.MaxProgress > 0
                             ? std::min(1.0f, static_cast<float>(static_cast<double>(model.Progress) / model.MaxProgress))
                             : 1.0f);
    Utility::SetActive(BpPointNode, IsActivityTask && model.BattlePassRunning && model.BpPoint > 0);
    Utility::SetTextContent(BpPointText, model.BpPoint);
    Utility::SetTextContent(TaskPoint, model.TaskPoint);
}

void RankArenaMissionItemView::OnEnable() {
    ViewBaseComponent::OnEnable();
    // A token of 0 means no listener; testing it keeps a repeated enable from adding a second one,
    // which would run the handler twice per click.
    if (CollectButton.Get() && !collectToken_)
        collectToken_ = Utility::AddButtonClickListener(CollectButton, [this] { CollectButtonClick(); });
    if (GoToButton.Get() && !goToken_)
        goToken_ = Utility::AddButtonClickListener(GoToButton, [this] { GotoButtonClick(); });
}

void RankArenaMissionItemView::OnDisable() {
    if (collectToken_) Utility::RemoveButtonClickListener(CollectButton, collectToken_);
    if (goToken_) Utility::RemoveButtonClickListener(GoToButton, goToken_);
    // Back to 0, or the next OnEnable would take the listeners as still present and leave the
    // buttons dead.
    collectToken_ = goToken_ = 0;
    // Clearing the task id makes DataReady false until SetData names a mission again.
    ModelView().Forget();
    ViewBaseComponent::OnDisable();
}

void RankArenaMissionItemView::CollectButtonClick() {
    RankArenaMissionItemModelView& model = ModelView();
    if (model.Status != ScheduledTaskStatus::Accepted) return;
    // Switched off before the claim goes out, so a second tap does not send the same claim while
    // the first is pending.
    if (engine::Button* collect = CollectButton.Get()) collect->interactable = false;
    if (const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance)
        ExecutePlayerCommand<int64_t, std::shared_ptr<Data>, std::string, std::string>(
            "claim_activity_mission_reward", UserDataUpdateManager::Time, user, model.ActiveTaskId,
            model.MissionId);
}

void RankArenaMissionItemView::GotoButtonClick() {
    // Copied before the event, whose subscribers may close the list and change this card's model;
    // the shared pointer keeps the jump alive until it is used.
    const std::shared_ptr<::ViewJump> jump = ModelView().Jump;
    CloseMissionEvent.Invoke();
    if (jump) GoNow::GoNowJump(*jump);
}

void RankArenaMissionItemView::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    // A second call finds the type and returns, so the fields are not added twice.
    if (registry.Find(TypeName)) return;
    using V = RankArenaMissionItemView;
    auto& type = registry.Register<V>(TypeName, engine::PhaseEndOfFrame);
    using engine::AddField;
    AddField(type, "Desc", &V::Desc);
    AddField(type, "UiYield", &V::UiYield);
    AddField(type, "CollectButton", &V::CollectButton);
    AddField(type, "ProgressText", &V::ProgressText);
    AddField(type, "Mask", &V::Mask);
    AddField(type, "CompletedMark", &V::CompletedMark);
    AddField(type, "GoToButton", &V::GoToButton);
    AddField(type, "UnCollectedNode", &V::UnCollectedNode);
    AddField(type, "TaskSlider", &V::TaskSlider);
    AddField(type, "TaskPoint", &V::TaskPoint);
    AddField(type, "BpPointNode", &V::BpPointNode);
    AddField(type, "BpPointText", &V::BpPointText);
    AddField(type, "IsActivityTask", &V::IsActivityTask);
}

void RegisterRankArenaMissionCard() {
    RankArenaMissionItemView::RegisterType();
    // CloseMissionEvent is static and outlives the cards, so its subscribers are cleared through
    // the reset registry rather than with a card.
    StaticResetRegistry::Add("RankArenaMissionItemView", &RankArenaMissionItemView::ResetStaticFields);
}
