/*
 * Shows the guide line from the player's record: a screen for the current chapter, its task rows
 * and a HUD entry. The design tables say which chapters and tasks exist, the record says how far
 * each one is, and the functions in new_guide_task join the two for both the screen and the HUD.
 * Clicks change no status here: they send a command or jump to another screen, and the two
 * ViewRespondListener events then make the screen and the HUD entry read the record again. Event
 * subscriptions and click listeners last from enable to disable.
 */
#include "features/tasks/NewGuideTaskMainView.h"

#include <algorithm>

#include "base/CompositeFormat.h"
#include "features/hud/HudView.h"
#include "features/tasks/NewGuideTaskCommands.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/ui/ColorUtil.h"
#include "gamedata/records/campaign/GdsGuideTask.h"
#include "gamedata/records/events/GdsScheduledSubTask.h"
#include "gamedata/rules/ViewJump.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/TutorialGuideHook.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "platform/engine/tween/Tweens.h"
#include "player/UserData.h"
#include "player/records/TaskRecords.h"
#include "startup/boot/StartupHooks.h"
#include "ui/facade/GoNow.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/ForcePopupParams.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/AsynchronousLoadSpriteComponent.h"
#include "ui/widgets/UiYield.h"

namespace {

using PlinthUtils::Utility;

// A missing map and a missing key give the same answer, so callers need no test of their own
// before asking for a status.
ScheduledTaskStatus StatusIn(const OptDict<ScheduledTaskStatus>& map, const std::string& key) {
    if (!map) return ScheduledTaskStatus::Unaccepted;
    const auto found = map->find(key);
    return found == map->end() ? ScheduledTaskStatus::Unaccepted : found->second;
}

// Null when the record's line id is not in the table; the caller has to test for it.
const GdsGuideTask* Line(const NewGuideTask& record) {
    return OptionalRecord(GdsManager::IdGuideTaskDictionary, record.GuideTaskId);
}

// An empty string stands for "no line": the model view then keeps what it has, and the HUD button
// opens nothing.
std::string CurrentLineId() {
    const NewGuideTask* record = new_guide_task::Record();
    return record ? record->GuideTaskId : std::string();
}

}  // namespace

namespace new_guide_task {

// The pointer is borrowed: the local shared_ptr ends with this call, and only the player data
// keeps the record alive. GetNewGuideTaskInfoCommand puts a new record object in its place, so
// fetch the pointer again for each use and do not hold it across a reply or a co_await.
const NewGuideTask* Record() {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    return user ? user->GuideTaskDic.get() : nullptr;
}

ScheduledTaskStatus ChapterStatus(const NewGuideTask& record, const std::string& chapterId) {
    return StatusIn(record.ChapterStatus, chapterId);
}

ScheduledTaskStatus TaskStatus(const NewGuideTask& record, const std::string& taskId) {
    return StatusIn(record.Tasks, taskId);
}

// Counts Collected chapters wherever they stand in the line. The callers use the count as the
// index of the current chapter, which relies on chapters being claimed in the line's order: with A
// and B Collected out of A, B, C the count is 2, and index 2 is C.
size_t CollectedChapters(const NewGuideTask& record, const GdsGuideTask& line) {
    return static_cast<size_t>(std::count_if(line.TaskChapter.begin(), line.TaskChapter.end(), [&](const auto& id) {
        return ChapterStatus(record, id) == ScheduledTaskStatus::Collected;
    }));
}

}  // namespace new_guide_task

// ---- The screen's model view.

void NewGuideTaskMainModelView::UpdateInternalData() {
    // Without a line id nothing is looked up and the fields stay as they are. On a new model
    // ChapterId is then still empty, which Refresh takes as nothing to show.
    if (NewGuideTaskId.empty()) return;
    const GdsGuideTask* line = OptionalRecord(GdsManager::IdGuideTaskDictionary, NewGuideTaskId);
    const NewGuideTask* record = new_guide_task::Record();
    // The test for an empty chapter list must come before the size() - 1 below, which is unsigned
    // and would wrap to a huge index.
    if (!line || !record || line->TaskChapter.empty()) return;
    // With three chapters, one Collected gives index 1, the second chapter. All three Collected
    // gives min(3, 2) = 2, so the screen stays on the last chapter, while the HUD entry hides in
    // the same state.
    const size_t index = std::min(new_guide_task::CollectedChapters(*record, *line), line->TaskChapter.size() - 1);
    ChapterId = line->TaskChapter[index];
    const GdsGuideTaskChapter* chapter = OptionalRecord(GdsManager::IdGuideTaskChapterDictionary, ChapterId);
    if (!chapter) return;
    NewSubGuideTasks = chapter->Tasks;
    Rewards = chapter->Rewards;
    DisplayName = chapter->DisplayName;
    Detail = chapter->Detail;
    Banner = chapter->Banner;
}

// ---- A task row.

void NewGuideTaskItemView::ShowFace(size_t index) {
    // Exactly one face is on for a valid index; an index equal to the size matches none and turns
    // them all off.
    for (size_t i = 0; i < GoNowImage.size(); ++i) Utility::SetActive(GoNowImage[i], i == index);
}

// Fills the row from the task table and keeps the task's status in _status, which decides what a
// later click does. The row does not follow the record by itself; it changes when SetData runs
// again.
void NewGuideTaskItemView::SetData(const std::string& taskId) {
    _taskId = taskId;
    const GdsScheduledSubTask* task = OptionalRecord(GdsManager::IdScheduledSubTaskDict, taskId);
    if (!task) return;
    Utility::SetTextContent(TaskNameText, task->GetDesc());
    if (::UiYield* rewards = UiYield.Get()) {
        rewards->ClearList();
        rewards->Init(task->Rewards);
    }
    // Neutral state before the switch, as the same row can be filled more than once: a row that
    // was Collected has its background button disabled, and one that was Accepted has its effect
    // on. The branches below set only what differs for their status.
    Utility::SetActive(CanCollectEffect, false);
    if (engine::Button* bg = BgButton.Get()) bg->interactable = true;
    ShowFace(GoNowImage.size());
    const NewGuideTask* record = new_guide_task::Record();
    _status = record ? new_guide_task::TaskStatus(*record, taskId) : ScheduledTaskStatus::Unaccepted;
    engine::Button* button = GoNowButton.Get();
    auto label = [this](const char* key, const char* colour) {
        if (engine::Text* text = ButtonText.Get()) {
            text->text = I18N::GetString(key);
            text->color = ColorUtil::ParseHexToColor(colour);
        }
    };
    switch (_status) {
        case ScheduledTaskStatus::Unaccepted:
            // A jump of type Null counts as no destination, just like a missing one. The button is
            // then hidden, and GoNowButtonClick makes the same test before it jumps.
            if (task->ViewJump && task->ViewJump->JumpType != JumpType::Null) {
                label("ui_go", GoColour);
                if (button) button->GetNode()->SetActive(true);
                ShowFace(0);
            } else if (button) {
                button->GetNode()->SetActive(false);
            }
            Utility::SetActive(ButtonImage, false);
            break;
        // Accepted is the claimable state in this code: the label offers the reward, and a click
        // sends the claim instead of jumping.
        case ScheduledTaskStatus::Accepted:
            Utility::SetActive(CanCollectEffect, true);
            label("ui_collect", CollectColour);
            if (button) button->GetNode()->SetActive(true);
            ShowFace(1);
            Utility::SetActive(ButtonImage, false);
            break;
        case ScheduledTaskStatus::Ended:
            Utility::SetTextContent(ButtonText, "");
            break;
        // The claimed mark takes the button's place, and the background no longer reacts to
        // clicks.
        case ScheduledTaskStatus::Collected:
            if (button) button->GetNode()->SetActive(false);
            Utility::SetActive(ButtonImage, true);
            if (engine::Button* bg = BgButton.Get()) bg->interactable = false;
            break;
    }
}

// Acts on the status stored by the last SetData: Unaccepted jumps, Accepted claims, and the other
// two statuses only play the click sound.
void NewGuideTaskItemView::GoNowButtonClick() {
    StartupHooks::PlayNormalButtonClick();
    if (_taskId.empty()) return;
    if (_status == ScheduledTaskStatus::Unaccepted) {
        const GdsScheduledSubTask* task = OptionalRecord(GdsManager::IdScheduledSubTaskDict, _taskId);
        if (!task || !task->ViewJump || task->ViewJump->JumpType == JumpType::Null) return;
        // A copy, so the jump does not depend on the table record. The close event follows the
        // jump, and the screen answers it with CloseMethod.
        const ViewJump jump = *task->ViewJump;
        GoNow::GoNowJump(jump);
        CloseNewGuideTaskViewEvent.Invoke();
    } else if (_status == ScheduledTaskStatus::Accepted) {
        const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
        if (!user) return;
        ViewHelper::ShowCommonMask(true);
        // The row is not touched here. The reply's handler marks the task Collected in the record,
        // and the row shows that at its next SetData.
        std::make_shared<GetNewGuideTaskRewardCommand>(UserDataUpdateManager::Time, user, _taskId)->Execute();
    }
}

void NewGuideTaskItemView::OnEnable() {
    // A token other than 0 means that the listener is in place, so a second enable does not add
    // another one and a click runs the handler once.
    if (!clickToken_) clickToken_ = Utility::AddButtonClickListener(GoNowButton, [this] { GoNowButtonClick(); });
}

void NewGuideTaskItemView::OnDisable() {
    if (clickToken_) Utility::RemoveButtonClickListener(GoNowButton, clickToken_);
    // Back to 0, or the next OnEnable would take the listener as still present and the button
    // would stay dead.
    clickToken_ = 0;
}

// ---- The screen.

void NewGuideTaskMainView::SetData(const std::any& param) {
    // The pointer form of any_cast gives null for another type instead of throwing. Only the type
    // counts: the text is not read, since Reload takes the line id from the record. The match is
    // exact, so a const char* in the parameter is ignored too.
    if (!std::any_cast<std::string>(&param)) return;
    if (engine::CanvasGroup* group = NewGuideTaskMain.Get()) engine::TweenFade(*group, 1.0f, OpenFadeSeconds);
    // Asks for a fresh record; no text or row is filled in this method. The content comes through
    // Reload when the screen's events arrive.
    if (const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance)
        std::make_shared<GetNewGuideTaskInfoCommand>(UserDataUpdateManager::Time, user)->Execute();
}

// The id is read from the record each time, so a record that has moved on to another line switches
// the screen to that line.
void NewGuideTaskMainView::Reload() { ModelView().SetData(CurrentLineId()); }

void NewGuideTaskMainView::Refresh() {
    const NewGuideTaskMainModelView& model = ModelView();
    // No chapter has been found yet, so the template's content is left alone.
    if (model.ChapterId.empty()) return;
    if (NewGuideTaskItemTemplate.Get())
        RefreshItemList<NewGuideTaskItemView, std::string>(
            TaskItems, &model.NewSubGuideTasks, NewGuideTaskItemTemplate.Get(),
            [](NewGuideTaskItemView* row, const std::string& id) { row->SetData(id); }, TaskItemsContent.Get());
    Utility::SetTextContent(TitleText, I18N::GetString(model.DisplayName));
    if (::UiYield* rewards = RewardContent.Get()) {
        rewards->ClearList();
        rewards->Init(model.Rewards);
    }
    Utility::SetTextContent(SummaryText, model.Detail);
    const NewGuideTask* record = new_guide_task::Record();
    const ScheduledTaskStatus status =
        record ? new_guide_task::ChapterStatus(*record, model.ChapterId) : ScheduledTaskStatus::Unaccepted;
    // The chapter's own status decides this, not its tasks: the button shows only while the
    // chapter is Accepted.
    if (engine::Button* collect = CollectButton.Get())
        collect->GetNode()->SetActive(status == ScheduledTaskStatus::Accepted);
    Utility::SetTextContent(CollectButtonText,
                            I18N::GetString(status == ScheduledTaskStatus::Collected ? "ui_collected"
                                                                                       : "ui_be_collected"));
    // An empty path starts no load.
    if (AsynchronousLoadSpriteComponent* banner = BannerImage.Get(); banner && !model.Banner.empty())
        banner->LoadSpriteByPath(model.Banner);
}

void NewGuideTaskMainView::CollectButtonClick() {
    StartupHooks::PlayNormalButtonClick();
    // Claims the chapter the model holds, which is the one on screen. The command's constructor
    // takes the id by value, so a later model update cannot change a claim already sent.
    const std::string& chapter = ModelView().ChapterId;
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (chapter.empty() || !user) return;
    std::make_shared<GetNewGuideTaskChapterRewardCommand>(UserDataUpdateManager::Time, user, chapter)->Execute();
}

// Answers the progress event with the transition as well as a reload; the task event causes the
// reload alone.
void NewGuideTaskMainView::ChapterClaimed() {
    StartRoutine(ChapterTransition());
    Reload();
}

// Either hands over to the reward box and closes the screen, or fades it out and in again around
// the change of chapter. The record and the item are used only before the first co_await, because
// a reply may replace them during the waits.
engine::Routine NewGuideTaskMainView::ChapterTransition() {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    const NewGuideTask* record = new_guide_task::Record();
    // Starts false without a record, so the box cannot open then. A single status other than
    // Collected also turns it false. The loop goes over the statuses in the record, not over the
    // line's chapter list.
    bool allCollected = record != nullptr;
    if (record && record->ChapterStatus)
        for (const auto& [id, status] : *record->ChapterStatus)
            allCollected = allCollected && status == ScheduledTaskStatus::Collected;
    const ItemData* box = user ? user->GetItemByItemId(LuckyLootItemId) : nullptr;
    // The box opens only if the player owns at least one, and the number owned is passed on to it.
    if (allCollected && box && box->itemNum >= 1) {
        if (UiManager* manager = UiManager::Instance())
            manager->ShowUi("BagUseLuckyLoot", std::shared_ptr<UiViewParam>(std::make_shared<LuckyLootPara>(
                                                   LuckyLootItemId, LuckyLootUseType::LuckyLoot, box->itemNum)));
        CloseMethod();
        co_return;
    }
    engine::CanvasGroup* group = NewGuideTaskMain.Get();
    if (group) engine::TweenFade(*group, 0.0f, TransitionSeconds);
    // The first wait covers the fade-out and the second keeps the screen dark as long again. At
    // 0.5 seconds each, the fade-in starts after 1 second and ends after 1.5.
    co_await engine::WaitForSeconds(TransitionSeconds);
    co_await engine::WaitForSeconds(TransitionSeconds);
    // Looked up anew, since the canvas group may have gone during the waits.
    if (engine::CanvasGroup* again = NewGuideTaskMain.Get()) engine::TweenFade(*again, 1.0f, TransitionSeconds);
}

// The handlers capture this, so each one set up here has its counterpart in BeforeBaseOnDisable; a
// new subscription needs its Reset there.
void NewGuideTaskMainView::BeforeBaseOnEnable() {
    taskSubscription_ = ViewRespondListener::GetNewGuideTaskEvent.Subscribe([this] { Reload(); });
    progressSubscription_ = ViewRespondListener::GetNewGuideProgressTaskEvent.Subscribe([this] { ChapterClaimed(); });
    closeSubscription_ = NewGuideTaskItemView::CloseNewGuideTaskViewEvent.Subscribe([this] { CloseMethod(); });
    if (!collectToken_)
        collectToken_ = Utility::AddButtonClickListener(CollectButton, [this] { CollectButtonClick(); });
}

void NewGuideTaskMainView::BeforeBaseOnDisable() {
    taskSubscription_.Reset();
    progressSubscription_.Reset();
    closeSubscription_.Reset();
    if (collectToken_) Utility::RemoveButtonClickListener(CollectButton, collectToken_);
    collectToken_ = 0;
}

// ---- The HUD entry.

void NewGuideTaskHudMissionView::Hide() {
    // Used for every case without a current chapter. Text and both effects are cleared along with
    // the panel, so nothing old remains when it is shown again.
    Utility::SetTextContent(MissionInfoText, "");
    Utility::SetActive(TaskPanel, false);
    Utility::SetActive(MissionLightGlowEffect, false);
    Utility::SetActive(MissionLightFrameEffect, false);
}

// Each reason to hide is tested before the panel is switched on, so the entry never shows a
// half-filled chapter.
void NewGuideTaskHudMissionView::RefreshView() {
    const NewGuideTask* record = new_guide_task::Record();
    if (TutorialGuideHook::Guiding() || !record || record->GuideTaskId.empty()) return Hide();
    const GdsGuideTask* line = Line(*record);
    if (!line) return Hide();
    const size_t collected = new_guide_task::CollectedChapters(*record, *line);
    // All chapters Collected, or a line without chapters. This test also keeps the index below
    // within range.
    if (collected >= line->TaskChapter.size()) return Hide();
    const std::string& chapterId = line->TaskChapter[collected];
    const GdsGuideTaskChapter* chapter = OptionalRecord(GdsManager::IdGuideTaskChapterDictionary, chapterId);
    if (!chapter) return Hide();
    Utility::SetActive(TaskPanel, true);
    // The chapter's own reward or any one task is enough for the glow. With five tasks, two
    // Collected and one Accepted, the text ends in "(2/5)" and both effects are on.
    bool claimable = new_guide_task::ChapterStatus(*record, chapterId) == ScheduledTaskStatus::Accepted;
    int32_t done = 0;
    for (const std::string& task : chapter->Tasks) {
        const ScheduledTaskStatus status = new_guide_task::TaskStatus(*record, task);
        claimable = claimable || status == ScheduledTaskStatus::Accepted;
        if (status == ScheduledTaskStatus::Collected) ++done;
    }
    Utility::SetActive(MissionLightGlowEffect, claimable);
    Utility::SetActive(MissionLightFrameEffect, claimable);
    Utility::SetTextContent(MissionInfoText,
                            I18N::GetString(chapter->DisplayName) +
                                base::Format("({0}/{1})", {done, static_cast<int32_t>(chapter->Tasks.size())}));
    if (AsynchronousLoadSpriteComponent* icon = MissionIcon.Get()) icon->LoadSpriteByPath(IconPath);
}

void NewGuideTaskHudMissionView::MissionInfoButtonClick() {
    StartupHooks::PlayNormalButtonClick();
    const std::string id = CurrentLineId();
    if (id.empty()) return;
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(NewGuideTaskMainView::Name, std::any(id));
}

// Enabling does not fill the entry; that is left to the two events and to the HUD slot set in
// RegisterGuideTaskScreens.
void NewGuideTaskHudMissionView::OnEnable() {
    taskSubscription_ = ViewRespondListener::GetNewGuideTaskEvent.Subscribe([this] { RefreshView(); });
    progressSubscription_ = ViewRespondListener::GetNewGuideProgressTaskEvent.Subscribe([this] { RefreshView(); });
    if (!clickToken_)
        clickToken_ = Utility::AddButtonClickListener(MissionInfoButton, [this] { MissionInfoButtonClick(); });
}

void NewGuideTaskHudMissionView::OnDisable() {
    taskSubscription_.Reset();
    progressSubscription_.Reset();
    if (clickToken_) Utility::RemoveButtonClickListener(MissionInfoButton, clickToken_);
    clickToken_ = 0;
}

// ---- Registration.

void NewGuideTaskItemView::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    // A repeated call ends here, so the type and its fields are registered once.
    if (registry.Find(TypeName)) return;
    using V = NewGuideTaskItemView;
    auto& type = registry.Register<V>(TypeName, engine::PhaseNone);
    using engine::AddField;
    AddField(type, "TaskNameText", &V::TaskNameText);
    AddField(type, "GoNowButton", &V::GoNowButton);
    AddField(type, "ButtonText", &V::ButtonText);
    AddField(type, "UiYield", &V::UiYield);
    AddField(type, "ButtonImage", &V::ButtonImage);
    AddField(type, "CanCollectEffect", &V::CanCollectEffect);
    AddField(type, "BgButton", &V::BgButton);
    AddField(type, "GoNowImage", &V::GoNowImage);
}

void NewGuideTaskMainView::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(Name)) return;
    using V = NewGuideTaskMainView;
    auto& type = RegisterScreenType<V>(Name);
    using engine::AddField;
    AddField(type, "TitleText", &V::TitleText);
    AddField(type, "SummaryText", &V::SummaryText);
    AddField(type, "TaskItemsContent", &V::TaskItemsContent);
    AddField(type, "NewGuideTaskItemTemplate", &V::NewGuideTaskItemTemplate);
    AddField(type, "RewardContent", &V::RewardContent);
    AddField(type, "CollectButton", &V::CollectButton);
    AddField(type, "CollectButtonText", &V::CollectButtonText);
    AddField(type, "BannerImage", &V::BannerImage);
    AddField(type, "NewGuideTaskMain", &V::NewGuideTaskMain);
}

void NewGuideTaskHudMissionView::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    using V = NewGuideTaskHudMissionView;
    auto& type = registry.Register<V>(TypeName, engine::PhaseNone);
    using engine::AddField;
    AddField(type, "TaskPanel", &V::TaskPanel);
    AddField(type, "MissionInfoText", &V::MissionInfoText);
    AddField(type, "MissionIcon", &V::MissionIcon);
    AddField(type, "MissionInfoButton", &V::MissionInfoButton);
    AddField(type, "MissionLightGlowEffect", &V::MissionLightGlowEffect);
    AddField(type, "MissionLightFrameEffect", &V::MissionLightFrameEffect);
}

void RegisterGuideTaskScreens() {
    NewGuideTaskItemView::RegisterType();
    NewGuideTaskMainView::RegisterType();
    NewGuideTaskHudMissionView::RegisterType();
    // The rows' close event is not on the soft reload's reset list: its one subscriber, the screen, removes
    // itself when it is disabled.
    HudView::Slots.GuideMissionHudView = [](HudView& hud) {
        // A HUD without this entry is simply passed over.
        if (auto* entry = hud.GetNode()->GetComponentInChildren<NewGuideTaskHudMissionView>(true)) entry->RefreshView();
    };
}
