/*
 * Draws the mission hub's task page: the daily task rows, the super task, the refresh timers and
 * the chest bar. UpdateInternalData gathers the player's, alliance's and design records into flat
 * model fields, and Refresh draws from those, while each daily row reads the player's record
 * directly. Claims and the paid refresh go out as commands; the success events held here and the
 * timers running out lead to a new fetch or a model update.
 */
#include "features/alliance/missions/AllianceMissionTaskView.h"

#include <algorithm>
#include <utility>

#include "base/NumberParse.h"
#include "features/alliance/missions/AllianceMissionCommands.h"
#include "features/alliance/model/AllianceData.h"
#include "features/alliance/screens/AllianceSettingsText.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/records/alliance/GdsAllianceMission.h"
#include "gamedata/records/events/GdsScheduledSubTask.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "player/records/ModeRecords.h"
#include "ui/facade/GoNow.h"
#include "ui/facade/ViewHelper.h"
#include "ui/params/BuildingParams.h"
#include "ui/framework/UiManager.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/ShowTimeText.h"

using AllianceSettingsText::Hold;
using AllianceSettingsText::HoldClick;
using PlinthUtils::Utility;

namespace alliance_mission_task {

// The go-to buttons leave the hall for the task's target.
void Jump(const std::shared_ptr<::ViewJump>& jump) {
    // The hall closes even when there is no jump; only the jump itself depends on the target.
    if (UiManager* manager = UiManager::Instance()) manager->CloseUi(AllianceMissionTaskView::HallName);
    if (jump) GoNow::GoNowJump(*jump);
}

// A jump of type Null leads nowhere, so it counts the same as no jump and keeps the go button
// hidden.
bool CanGo(const std::shared_ptr<::ViewJump>& jump) { return jump && jump->JumpType != ::JumpType::Null; }

// The progress bar and its "{0}/{1}" text over at least one.
void ShowProgress(const engine::Ref<engine::Slider>& slider, const engine::Ref<engine::Text>& text, int32_t progress,
                  int32_t target) {
    // The floor of 1 matters for a target of 0, as with a missing task record: Ratio would read a
    // whole of 0 as a full bar, but 0 over 1 gives an empty bar and the text 0/1.
    const int32_t over = std::max(1, target);
    Utility::SetSlider(slider, alliance_mission::Ratio(progress, over));
    Utility::SetTextContent(text, alliance_mission::Fraction(progress, over));
}

}  // namespace alliance_mission_task

// ---- model view ----

void AllianceMissionTaskModelView::UpdateInternalData() {
    // Any source may be missing, so each field falls back to zero, empty, null or Ended and no
    // former value survives an update.
    const UserAllianceMissionData* mission = alliance_mission::PlayerMission();
    const std::shared_ptr<UserData> user = alliance_mission::User();
    const std::shared_ptr<AllianceData> alliance = alliance_mission::Alliance();
    SuperId.clear();
    // The loop keeps the last key the map yields; with no entries SuperId stays empty.
    if (mission && mission->SuperTaskProgress)
        for (const auto& [id, progress] : *mission->SuperTaskProgress) SuperId = id;
    const GdsScheduledSubTask* super = alliance_mission::Task(SuperId);
    // An empty id only means that there is no super task, so it is not logged; an id without a
    // design record is.
    if (!SuperId.empty() && !super) engine::Log::Error("AllianceMissionTaskView: no task record " + SuperId);
    GainPoint = super ? alliance_mission::MissionPoints(super->Rewards) : 0;
    MissionDesc = super ? super->GetDesc() : std::string();
    MissionTimes = super ? super->ActionTimes : 0;
    JumpType = super ? super->ViewJump : nullptr;
    DisplayName = super ? super->DisplayName : std::string();
    IconPath = super ? super->TaskIcon : std::string();
    DailyTasks = mission && mission->DailyTasks ? *mission->DailyTasks : Dict<ScheduledTaskStatus>{};
    // Progress and status sit in separate maps under the same id, so either may lack its entry:
    // progress then reads 0 and status Ended.
    const int32_t* progress = mission && mission->SuperTaskProgress ? mission->SuperTaskProgress->get(SuperId) : nullptr;
    CurrentProcess = progress ? *progress : 0;
    SelfScore = alliance ? alliance->PlayerAllianceMissionPoint : 0;
    // The box level is worked out from SelfScore, which therefore has to be set first.
    BoxLevel = user ? user->GetAllianceMissionBoxLevel(SelfScore) : 0;
    GroupId = mission ? mission->ChestGroupId : std::string();
    const ScheduledTaskStatus* status = mission && mission->SuperTasks ? mission->SuperTasks->get(SuperId) : nullptr;
    SuperStatus = status ? *status : ScheduledTaskStatus::Ended;
    NextSuperRefreshTime = mission ? mission->SuperNextRefreshTime : 0;
    NextDailyRefreshTime = mission ? mission->DailyNextRefreshTime : 0;
    const std::shared_ptr<::AllianceMissionData> activity = alliance ? alliance->AllianceMissionData : nullptr;
    ViewStartTime = activity ? activity->ViewStartTime : 0;
    EndTime = activity ? activity->EndTime : 0;
    NextTime = activity ? activity->NextTime : 0;
    RefreshTimes = mission ? mission->RefreshTimes : 0;
}

// ---- daily row ----

void AllianceMissionTaskItemView::ProcessItem(AllianceMissionTaskItemView* row, const std::string& taskId) {
    if (row) row->SetData(taskId);
}

void AllianceMissionTaskItemView::SetData(const std::string& taskId) {
    _taskId = taskId;
    GetNode()->SetName("Task" + taskId);
    const GdsScheduledSubTask* task = alliance_mission::Task(taskId);
    _jump = task ? task->ViewJump : nullptr;
    Utility::SetTextContent(DescText, task ? task->GetDesc() : std::string());
    Utility::SetTextContent(NameText, task ? I18N::GetString(task->DisplayName) : std::string());
    alliance_mission::ShowIcon(IconImage, task ? task->TaskIcon : std::string(), this);

    const UserAllianceMissionData* mission = alliance_mission::PlayerMission();
    const int32_t* progress = mission && mission->DailyTaskProgress ? mission->DailyTaskProgress->get(taskId) : nullptr;
    alliance_mission_task::ShowProgress(ProgressSlider, ProgressText, progress ? *progress : 0, task ? task->ActionTimes : 0);
    Utility::SetTextContent(PointText, alliance_mission::MissionPoints(task ? task->Rewards : nullptr));

    const ScheduledTaskStatus* status = mission && mission->DailyTasks ? mission->DailyTasks->get(taskId) : nullptr;
    // The marks exclude each other: Collected shows the mark, Accepted the collect button, and
    // Unaccepted the go button if the jump leads somewhere. A missing status reads as Ended, which
    // shows none of them.
    const ScheduledTaskStatus s = status ? *status : ScheduledTaskStatus::Ended;
    Utility::SetActive(CollectedMark, s == ScheduledTaskStatus::Collected);
    Utility::SetActive(engine::NodeRef(CollectButton.Get() ? CollectButton->GetNode() : nullptr),
                       s == ScheduledTaskStatus::Accepted);
    Utility::SetActive(engine::NodeRef(GoButton.Get() ? GoButton->GetNode() : nullptr),
                       s == ScheduledTaskStatus::Unaccepted && alliance_mission_task::CanGo(_jump));
}

void AllianceMissionTaskItemView::CollectClick() {
    const std::shared_ptr<AllianceData> alliance = alliance_mission::Alliance();
    const std::shared_ptr<UserData> user = alliance_mission::User();
    if (!alliance || !user || _taskId.empty()) return;
    // The mask is raised only after the checks above, so an early return does not leave it up.
    ViewHelper::ShowCommonMask(true);
    std::make_shared<ClaimAllianceDailyTaskCommand>(alliance_mission::Now(), alliance, _taskId, user->Id)->Execute();
}

void AllianceMissionTaskItemView::GoClick() { alliance_mission_task::Jump(_jump); }

void AllianceMissionTaskItemView::OnEnable() {
    _held.push_back(HoldClick(CollectButton, [this] { CollectClick(); }));
    _held.push_back(HoldClick(GoButton, [this] { GoClick(); }));
}

void AllianceMissionTaskItemView::OnDisable() { _held.clear(); }

void AllianceMissionTaskItemView::RegisterType() {
    using V = AllianceMissionTaskItemView;
    auto& registry = engine::ComponentRegistry::Instance();
    // A type name that is already known ends the call, so a repeated registration does not add the
    // fields twice.
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<V>(TypeName, engine::PhaseNone);
    engine::AddField(type, "DescText", &V::DescText);
    engine::AddField(type, "NameText", &V::NameText);
    engine::AddField(type, "IconImage", &V::IconImage);
    engine::AddField(type, "ProgressSlider", &V::ProgressSlider);
    engine::AddField(type, "ProgressText", &V::ProgressText);
    engine::AddField(type, "PointText", &V::PointText);
    engine::AddField(type, "CollectedMark", &V::CollectedMark);
    engine::AddField(type, "CollectButton", &V::CollectButton);
    engine::AddField(type, "GoButton", &V::GoButton);
}

// ---- page ----

void AllianceMissionTaskView::SetData() {
    // ActivityTime may have left the panel visible, so each new request starts by hiding it.
    Utility::SetActive(ExpiredPanel, false);
    alliance_mission::FetchTasks();
}

void AllianceMissionTaskView::Refresh() {
    const GdsAllianceMissionSetting* setting = alliance_mission::Setting();
    bool offered = setting && setting->BountyRefresh;
    // A refresh without a price cannot be confirmed: the button stays hidden.
    if (offered && RefreshGems() < 0) {
        engine::Log::Error("AllianceMissionTaskView: the paid refresh has no price");
        offered = false;
    }
    Utility::SetActive(engine::NodeRef(RefreshButton.Get() ? RefreshButton->GetNode() : nullptr), offered);
    // The time is stored before AllianceMissionTaskRefreshRed fires at the end, so a listener that
    // reads it sees the new mark.
    alliance_mission::StoreText(alliance_mission::TaskTimeKey, std::to_string(alliance_mission::Now()));

    const AllianceMissionTaskModelView& model = ModelView();
    std::vector<std::pair<int64_t, std::string>> numbered;
    for (const auto& [id, status] : model.DailyTasks) {
        // An id without a design record is logged and left out, since its row would have no text,
        // icon or target.
        if (!alliance_mission::Task(id)) {
            engine::Log::Error("AllianceMissionTaskView: no task record " + id);
            continue;
        }
        // Sorting on the parsed number puts 9 before 10, where comparing text would put 10 first.
        // An id that does not parse counts as 0, and the stable sort keeps equal numbers in the
        // map's order.
        numbered.emplace_back(base::TryParseInt64(id).value_or(0), id);
    }
    std::stable_sort(numbered.begin(), numbered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> ids;
    for (auto& [number, id] : numbered) ids.push_back(std::move(id));
    // Every row is made anew, so a row never keeps a former task's state.
    for (auto& item : _items)
        if (item.Get()) {
            // Hiding the node first keeps the old row out of sight should its destruction take
            // effect later than this call.
            item->GetNode()->SetActive(false);
            GetEngine()->Destroy(item->GetNode());
        }
    _items.clear();
    if (ItemTemplate.Get())
        RefreshItemList<AllianceMissionTaskItemView, std::string>(_items, &ids, ItemTemplate.Get(),
                                                              &AllianceMissionTaskItemView::ProcessItem,
                                                              ItemParent.Get());
    DrawSuperTask();
    DrawChestBar();
    AllianceMissionTaskRefreshRed.Invoke();
}

void AllianceMissionTaskView::DrawSuperTask() {
    const AllianceMissionTaskModelView& model = ModelView();
    Utility::SetTextContent(SuperDescText, model.MissionDesc);
    Utility::SetTextContent(SuperPointText, model.GainPoint);
    alliance_mission::ShowIcon(SuperIconImage, model.IconPath, this);
    alliance_mission_task::ShowProgress(SuperProgressSlider, SuperProgressText, model.CurrentProcess, model.MissionTimes);
    Utility::SetActive(engine::NodeRef(SuperCollectButton.Get() ? SuperCollectButton->GetNode() : nullptr),
                       model.SuperStatus == ScheduledTaskStatus::Accepted);
    Utility::SetActive(engine::NodeRef(SuperGoButton.Get() ? SuperGoButton->GetNode() : nullptr),
                       model.SuperStatus == ScheduledTaskStatus::Unaccepted && alliance_mission_task::CanGo(model.JumpType));

    const int64_t now = alliance_mission::Now();
    engine::Ref<AllianceMissionTaskView> self(this);
    // Both refresh timers share this callback; the Ref makes it do nothing if the page is gone by
    // then.
    auto claimed = [self] {
        if (AllianceMissionTaskView* page = self.Get()) page->Claimed();
    };
    // A refresh time already past would fetch again at once on every redraw: it shows 0 and waits for the
    // player state to move it on.
    for (const auto& [timer, time] : {std::pair{&SuperRefreshCountDown, model.NextSuperRefreshTime},
                                      std::pair{&DailyRefreshCountDown, model.NextDailyRefreshTime}}) {
        // With time at 1000 and now at 940 the timer runs 60 seconds and then fetches; from 1000
        // on it gets 0 and no callback. A time of 0, set when there is no mission record, also
        // takes the second branch.
        if (time > now)
            alliance_mission::CountDown(*timer, time - now, claimed);
        else
            alliance_mission::CountDown(*timer, 0, nullptr);
    }
    // The window opens at ViewStartTime here, while the pop-up passes the activity's StartTime.
    alliance_mission::ActivityCountDown(ActivityLabelText, ActivityCountDown, model.ViewStartTime, model.EndTime,
                                        model.NextTime, [self] {
                                            if (AllianceMissionTaskView* page = self.Get()) page->ActivityTime();
                                        });
}

void AllianceMissionTaskView::ActivityTime() {
    // The panel stays up while the countdown to the next activity runs, until SetData hides it.
    Utility::SetActive(ExpiredPanel, true);
    engine::Ref<AllianceMissionTaskView> self(this);
    // At zero this method runs again; NextActivityCountDown then returns false, and the fetches
    // below ask for the activity and its tasks anew.
    if (alliance_mission::NextActivityCountDown(ActivityLabelText, ActivityCountDown, ModelView().NextTime, [self] {
            if (AllianceMissionTaskView* page = self.Get()) page->ActivityTime();
        }))
        return;
    alliance_mission::FetchInfo();
    alliance_mission::FetchTasks();
}

void AllianceMissionTaskView::PlaceMarker(float bar) {
    engine::Node* marker = PointsMarker.Get();
    engine::Slider* slider = ChestSlider.Get();
    if (!marker || !slider) return;
    // The x position is measured from the slider's middle, so half the width is taken off: with a
    // width of 400, a bar of 0.25 puts the marker at -100 and a full bar at 200.
    const float w = slider->GetNode()->Rect().GetRect().width;
    marker->Rect().anchoredPosition = {w * bar - w / 2, MarkerHeight};
}

void AllianceMissionTaskView::DrawChestBar() {
    const AllianceMissionTaskModelView& model = ModelView();
    const std::vector<std::string> chests = alliance_mission::ChestList(model.GroupId);
    const size_t n = chests.size();
    // Without chests there is nothing to measure: the bar and its chest images stay hidden.
    const bool shown = n > 0;
    Utility::SetActive(engine::NodeRef(ChestSlider.Get() ? ChestSlider->GetNode() : nullptr), shown);
    Utility::SetActive(engine::NodeRef(CurrentChestImage.Get() ? CurrentChestImage->GetNode() : nullptr), shown);
    Utility::SetActive(engine::NodeRef(NextChestImage.Get() ? NextChestImage->GetNode() : nullptr), shown);
    Utility::SetTextContent(CurrentPointsText, model.SelfScore);
    if (!shown) {
        engine::Log::Error("AllianceMissionTaskView: no chests in group " + model.GroupId);
        Utility::ShowOneNode(&ChestTipMarks, -1);
        return;
    }
    Utility::ShowOneNode(&ChestTipMarks, 0);
    // An unknown chest id gives an empty icon here and a requirement of 0 below, so the bar is
    // still drawn.
    auto icon = [&](size_t index) {
        const GdsAllianceChest* chest = alliance_mission::Chest(chests[index]);
        return chest ? chest->IconPath : std::string();
    };
    auto requirement = [&](size_t index) {
        const GdsAllianceChest* chest = alliance_mission::Chest(chests[index]);
        return chest ? chest->PointRequirement : 0;
    };
    const int32_t level = model.BoxLevel;
    const int32_t points = model.SelfScore;
    // Level 1 stands for the chest at index 0, so a level of n or more means that the last chest
    // is reached and there is no next one. Returning here also keeps the indexes below within the
    // list.
    if (level >= static_cast<int32_t>(n)) {
        alliance_mission::ShowIcon(CurrentChestImage, icon(n - 1), this);
        Utility::SetSlider(ChestSlider, 1.0f);
        Utility::ShowOneNode(&ChestTipMarks, 1);
        PlaceMarker(1.0f);
        return;
    }
    const int32_t r0 = requirement(0);
    // Before the first chest the bar runs from 0 to its requirement: with 30 points and a
    // requirement of 100 it stands at 0.3, 70 points remain, and both images show that chest.
    if (level < 1 && points < r0) {
        alliance_mission::ShowIcon(CurrentChestImage, icon(0), this);
        alliance_mission::ShowIcon(NextChestImage, icon(0), this);
        const float bar = alliance_mission::Ratio(points, r0);
        Utility::SetSlider(ChestSlider, bar);
        Utility::SetTextContent(PointsToNextText, r0 - points);
        PlaceMarker(bar);
        return;
    }
    // A level of 0 with the first requirement met cannot come from the level rule; it reads as level 1.
    const size_t c = static_cast<size_t>(std::max(1, level) - 1);
    // Level 2 gives c = 1, the chest last reached, and d = 2, the next one. The cap takes effect
    // only with a single chest at level 0 whose requirement is met: both indexes are then 0, the
    // span between them is 0 and Ratio returns a full bar.
    const size_t d = std::min(c + 1, n - 1);
    alliance_mission::ShowIcon(CurrentChestImage, icon(c), this);
    alliance_mission::ShowIcon(NextChestImage, icon(d), this);
    const int32_t from = requirement(c);
    const int32_t to = requirement(d);
    // The bar covers just the stretch between the two requirements: with 100 and 300 and a score
    // of 150 it is 50 / 200 = 0.25, and 150 points remain. Subtracting as double keeps the
    // differences clear of int32 overflow.
    const float bar = alliance_mission::Ratio(static_cast<double>(points) - from, static_cast<double>(to) - from);
    Utility::SetSlider(ChestSlider, bar);
    // The floor of 0 covers a score at or past the next requirement while the level still names
    // the chest before it.
    Utility::SetTextContent(PointsToNextText, std::max(0, to - points));
    PlaceMarker(bar);
}

// This serves both a claimed daily task and a refresh timer that has reached zero.
void AllianceMissionTaskView::Claimed() { alliance_mission::FetchTasks(); }

std::shared_ptr<Cost> AllianceMissionTaskView::RefreshCost() {
    const GdsAllianceMissionSetting* setting = alliance_mission::Setting();
    return setting ? setting->GetRefreshCost(ModelView().RefreshTimes) : nullptr;
}

// -1 stands for no price: Refresh hides the button on it and RefreshClick stops. A price of 0
// still counts as a price. Only the first resource of the cost is read, so its amount is what the
// confirmation gets.
int32_t AllianceMissionTaskView::RefreshGems() {
    const std::shared_ptr<Cost> cost = RefreshCost();
    if (!cost || !cost->CostResourceList || cost->CostResourceList->empty()) return -1;
    return cost->CostResourceList->front().ResourceNumber;
}

void AllianceMissionTaskView::RefreshClick() {
    const int32_t gems = RefreshGems();
    if (gems < 0) return;
    // Nothing is sent on the click itself: the command goes out from ConfirmRefresh when the
    // confirmation calls back, and the page may be gone by then, hence the Ref.
    engine::Ref<AllianceMissionTaskView> self(this);
    ViewHelper::ShowBuildingConfirmCostGemView(
        ::UseView::RefreshAllianceTask, std::string(), ::WantedType::None, gems,
        [self](const std::any&) {
            if (AllianceMissionTaskView* page = self.Get()) page->ConfirmRefresh();
        },
        std::any());
}

void AllianceMissionTaskView::ConfirmRefresh() {
    // The command takes the whole Cost, not the single number given to the confirmation, so it is
    // looked up here from the model's current RefreshTimes.
    const std::shared_ptr<Cost> cost = RefreshCost();
    if (std::shared_ptr<UserData> user = alliance_mission::User())
        std::make_shared<RefreshAllianceTaskCommand>(alliance_mission::Now(), user, true, cost)->Execute();
}

void AllianceMissionTaskView::SuperGoClick() { alliance_mission_task::Jump(ModelView().JumpType); }

void AllianceMissionTaskView::SuperCollectClick() {
    const std::shared_ptr<AllianceData> alliance = alliance_mission::Alliance();
    const std::shared_ptr<UserData> user = alliance_mission::User();
    // This refers to the model's own string, so it holds only until the next model update; the
    // command is created and executed within this call.
    const std::string& id = ModelView().SuperId;
    if (!alliance || !user || id.empty()) return;
    ViewHelper::ShowCommonMask(true);
    std::make_shared<ClaimAllianceSuperTaskCommand>(alliance_mission::Now(), alliance, id, user->Id)->Execute();
}

void AllianceMissionTaskView::OnEnable() {
    // The base is enabled first and disabled last, so the handles exist only within the base's
    // enabled span.
    ViewBase::OnEnable();
    _held.push_back(HoldClick(RefreshButton, [this] { RefreshClick(); }));
    _held.push_back(HoldClick(SuperGoButton, [this] { SuperGoClick(); }));
    _held.push_back(HoldClick(SuperCollectButton, [this] { SuperCollectClick(); }));
    // A claimed daily task fetches the tasks again, while a successful paid refresh only has the
    // model take in the records as they then stand.
    _held.push_back(Hold(ViewRespondListener::ClaimAllianceDailyTaskCommandSuccessEvent, [this] { Claimed(); }));
    _held.push_back(
        Hold(ViewRespondListener::RefreshAllianceTaskCommandSuccessEvent, [this] { ModelView().SetData(); }));
}

void AllianceMissionTaskView::OnDisable() {
    _held.clear();
    ViewBase::OnDisable();
}

void AllianceMissionTaskView::RegisterType() {
    using V = AllianceMissionTaskView;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    // The page registers for the end-of-frame phase, unlike the daily row, which registers for
    // none.
    auto& type = registry.Register<V>(TypeName, engine::PhaseEndOfFrame);
    engine::AddField(type, "ExpiredPanel", &V::ExpiredPanel);
    engine::AddField(type, "RefreshButton", &V::RefreshButton);
    engine::AddField(type, "ItemParent", &V::ItemParent);
    engine::AddField(type, "ItemTemplate", &V::ItemTemplate);
    engine::AddField(type, "SuperDescText", &V::SuperDescText);
    engine::AddField(type, "SuperPointText", &V::SuperPointText);
    engine::AddField(type, "SuperIconImage", &V::SuperIconImage);
    engine::AddField(type, "SuperProgressSlider", &V::SuperProgressSlider);
    engine::AddField(type, "SuperProgressText", &V::SuperProgressText);
    engine::AddField(type, "SuperGoButton", &V::SuperGoButton);
    engine::AddField(type, "SuperCollectButton", &V::SuperCollectButton);
    engine::AddField(type, "SuperRefreshCountDown", &V::SuperRefreshCountDown);
    engine::AddField(type, "DailyRefreshCountDown", &V::DailyRefreshCountDown);
    engine::AddField(type, "ActivityLabelText", &V::ActivityLabelText);
    engine::AddField(type, "ActivityCountDown", &V::ActivityCountDown);
    engine::AddField(type, "ChestTipMarks", &V::ChestTipMarks);
    engine::AddField(type, "CurrentChestImage", &V::CurrentChestImage);
    engine::AddField(type, "NextChestImage", &V::NextChestImage);
    engine::AddField(type, "ChestSlider", &V::ChestSlider);
    engine::AddField(type, "PointsMarker", &V::PointsMarker);
    engine::AddField(type, "PointsToNextText", &V::PointsToNextText);
    engine::AddField(type, "CurrentPointsText", &V::CurrentPointsText);
}
