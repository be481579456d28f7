#include "features/tasks/BattlePassMissionView.h"

#include <algorithm>

#include "base/CompositeFormat.h"
#include "features/welfare/battlepass/BattlePassSeasonCommands.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/StaticResetRegistry.h"
#include "gamedata/records/events/GdsBattlePass.h"
#include "gamedata/records/events/GdsScheduledSubTask.h"
#include "gamedata/rules/ViewJump.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "player/records/TaskRecords.h"
#include "startup/boot/StartupHooks.h"
#include "ui/facade/GoNow.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/MissionItemType.h"
#include "ui/params/WharfViewIps.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/AsynchronousLoadSpriteComponent.h"
#include "ui/widgets/CollectFlyAnimationManager.h"
#include "ui/widgets/ShowTimeText.h"

namespace {

using PlinthUtils::Utility;

constexpr const char* MaxLevelText = "barrack_troop_max_level_info";

void ShowButton(const engine::Ref<engine::Button>& button, bool shown) {
    if (engine::Button* b = button.Get()) b->GetNode()->SetActive(shown);
}

void ShowBar(const engine::Ref<engine::Slider>& slider, const engine::Ref<engine::Text>& label,
             const battle_pass_mission::LevelBar& bar) {
    if (engine::Slider* s = slider.Get()) s->SetValueWithoutNotify(bar.Value);
    Utility::SetTextContent(label, bar.Label);
}

void StartCountdown(const engine::Ref<ShowTimeText>& text, int64_t seconds, std::function<void()> end) {
    if (ShowTimeText* countdown = text.Get()) countdown->CountDown(seconds, std::move(end));
}

template <class T>
T StatusOr(const OptDict<T>& map, const std::string& key, T fallback) {
    if (!map) return fallback;
    const auto found = map->find(key);
    return found == map->end() ? fallback : found->second;
}

}  // namespace

namespace battle_pass_mission {

LevelBar Bar(int32_t level, int32_t points, const std::vector<std::shared_ptr<BattlePassReward>>& rewards) {
    if (level < 0 || static_cast<size_t>(level) >= rewards.size()) return {1.0f, I18N::GetString(MaxLevelText)};
    const int32_t need = rewards[level] ? rewards[level]->Experience : 0;
    const float value = need == 0 ? 1.0f : std::min(1.0f, static_cast<float>(points) / static_cast<float>(need));
    return {value, base::Format("{0}/{1}", {points, need})};
}

const BattlePassData* Record(const std::string& battlePassId) {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!user || !user->BattlePassDataDic) return nullptr;
    const auto found = user->BattlePassDataDic->find(battlePassId);
    return found == user->BattlePassDataDic->end() ? nullptr : &found->second;
}

bool InMissionPhase(const BattlePassData& record) {
    const int64_t now = UserDataUpdateManager::Time;
    return record.StartTime < now && now < record.EndTime;
}

}  // namespace battle_pass_mission

// ---- The mission page's model view.

void BattlePassMissionModelView::UpdateInternalData() {
    MissionIdList.clear();
    DailyMission.clear();
    const GdsBattlePass* row = OptionalRecord(GdsManager::IdBattlePassDictionary, BattlePassId);
    const BattlePassData* record = battle_pass_mission::Record(BattlePassId);
    if (!row || !record) return;
    StartTime = record->StartTime;
    EndTime = record->EndTime;
    for (size_t chain = 0; chain < row->BpMissionId.size(); ++chain) {
        const size_t length = row->BpMissionId[chain].size();
        if (length == 0) continue;
        const std::string chainKey = std::to_string(chain);
        const Dict<BattlePassTaskStatus>* statuses = nullptr;
        if (record->BattlePassTaskStatus) {
            const auto found = record->BattlePassTaskStatus->find(chainKey);
            if (found != record->BattlePassTaskStatus->end()) statuses = &found->second;
        }
        auto collected = [statuses](size_t p) {
            if (!statuses) return false;
            const auto found = statuses->find(std::to_string(p));
            return found != statuses->end() && found->second == BattlePassTaskStatus::Collected;
        };
        size_t position = 0;
        while (position + 1 < length && collected(position)) ++position;
        MissionIdList.push_back({static_cast<int32_t>(position), static_cast<int32_t>(chain), BattlePassId});
    }
    if (record->DailyBattlePassTaskStatus)
        for (const auto& [missionId, status] : *record->DailyBattlePassTaskStatus)
            DailyMission.push_back({BattlePassId, missionId});
}

// ---- The cards' model views.

void BattlePassCardModelView::ReadMission(const std::string& missionId) {
    const GdsScheduledSubTask* mission = OptionalRecord(GdsManager::IdScheduledSubTaskDict, missionId);
    if (!mission) return;
    MissionDesc = mission->GetDesc();
    MissionTimes = mission->ActionTimes;
    JumpType = mission->ViewJump;
    DisplayName = mission->DisplayName;
    IconPath = mission->TaskIcon;
    GainPoint = 0;
    for (const auto& point : mission->TaskBpPoints)
        if (point && point->RefBpId == BattlePassId) {
            GainPoint = point->Points;
            break;
        }
}

void BattlePassTaskItemModelView::SetData(int32_t missionIndex, int32_t index, const std::string& battlePassId) {
    MissionIndex = missionIndex;
    Index = index;
    BattlePassId = battlePassId;
    InvokeDataChangeEvent();
}

void BattlePassTaskItemModelView::UpdateInternalData() {
    const GdsBattlePass* row = OptionalRecord(GdsManager::IdBattlePassDictionary, BattlePassId);
    const BattlePassData* record = battle_pass_mission::Record(BattlePassId);
    if (!row || !record || Index < 0 || static_cast<size_t>(Index) >= row->BpMissionId.size()) return;
    const std::vector<std::string>& chain = row->BpMissionId[Index];
    if (MissionIndex < 0 || static_cast<size_t>(MissionIndex) >= chain.size()) return;
    const std::string& missionId = chain[MissionIndex];
    ReadMission(missionId);
    const std::string chainKey = std::to_string(Index);
    BattlePassTaskStatus = BattlePassTaskStatus::Clock;
    size_t collected = 0;
    if (record->BattlePassTaskStatus) {
        if (const auto found = record->BattlePassTaskStatus->find(chainKey);
            found != record->BattlePassTaskStatus->end()) {
            const auto own = found->second.find(std::to_string(MissionIndex));
            if (own != found->second.end()) BattlePassTaskStatus = own->second;
            for (const auto& [position, status] : found->second)
                if (status == ::BattlePassTaskStatus::Collected) ++collected;
        }
    }
    HaveCollectAll = collected == chain.size();
    CurrentProcess = 0;
    if (record->BattlePassTaskProcess)
        if (const auto found = record->BattlePassTaskProcess->find(chainKey);
            found != record->BattlePassTaskProcess->end())
            if (const auto own = found->second.find(missionId); own != found->second.end())
                CurrentProcess = own->second;
}

void BattlePassDailyTaskItemModelView::SetData(const std::string& battlePassId, const std::string& missionId) {
    BattlePassId = battlePassId;
    MissionId = missionId;
    InvokeDataChangeEvent();
}

void BattlePassDailyTaskItemModelView::UpdateInternalData() {
    const BattlePassData* record = battle_pass_mission::Record(BattlePassId);
    if (!record) return;
    ReadMission(MissionId);
    BattlePassTaskStatus = StatusOr(record->DailyBattlePassTaskStatus, MissionId, ::BattlePassTaskStatus::Clock);
    CurrentProcess = StatusOr(record->DailyBattlePassTaskProcess, MissionId, 0);
}

// ---- What both cards share.

template <class M>
void BattlePassCardView<M>::OnEnable() {
    ViewBase<M>::OnEnable();
    if (!collectToken_) collectToken_ = Utility::AddButtonClickListener(CollectButton, [this] { CollectClick(); });
    if (!goToken_) goToken_ = Utility::AddButtonClickListener(GoToButton, [this] { GoToClick(); });
}

template <class M>
void BattlePassCardView<M>::OnDisable() {
    if (collectToken_) Utility::RemoveButtonClickListener(CollectButton, collectToken_);
    if (goToken_) Utility::RemoveButtonClickListener(GoToButton, goToken_);
    collectToken_ = goToken_ = 0;
    ViewBase<M>::OnDisable();
}

template <class M>
void BattlePassCardView<M>::HideButtons() {
    ShowButton(GoToButton, false);
    ShowButton(CollectButton, false);
}

template <class M>
void BattlePassCardView<M>::ShowCard(bool collectedMark) {
    const M& model = this->ModelView();
    if (model.BattlePassTaskStatus == BattlePassTaskStatus::Accepted) ShowButton(CollectButton, true);
    if (model.BattlePassTaskStatus == BattlePassTaskStatus::Unaccepted && model.JumpType &&
        model.JumpType->JumpType != JumpType::Null)
        ShowButton(GoToButton, true);
    Utility::SetTextContent(DescText, model.MissionDesc);
    Utility::SetTextContent(PointText, std::to_string(model.GainPoint));
    Utility::SetTextContent(NameText, I18N::GetString(model.DisplayName));
    if (AsynchronousLoadSpriteComponent* icon = Icon.Get(); icon && !model.IconPath.empty())
        icon->LoadSpriteByPath(model.IconPath);
    Utility::SetActive(HaveCollectNode, collectedMark);
    const int32_t target = std::max(1, model.MissionTimes);
    const float progress = static_cast<float>(model.CurrentProcess) / static_cast<float>(target);
    if (engine::Slider* bar = ProgressSlider.Get()) bar->SetValueWithoutNotify(std::min(1.0f, progress));
    Utility::SetTextContent(ProgressText, base::Format("{0}/{1}", {model.CurrentProcess, target}));
}

template <class M>
void BattlePassCardView<M>::FlyReward() {
    if (engine::Image* icon = PointIcon.Get())
        CollectFlyAnimationManager::FlyBetweenUi(icon->GetNode(), icon->sprite, icon->GetNode(),
                                                 CollectFlyAnimationManager::GeTransformByEndType(EndPosType::Diy),
                                                 FlyType::NormalItem);
}

template <class V>
void AddCardFields(engine::ComponentType& type) {
    using engine::AddField;
    AddField(type, "NameText", &V::NameText);
    AddField(type, "ProgressSlider", &V::ProgressSlider);
    AddField(type, "ProgressText", &V::ProgressText);
    AddField(type, "DescText", &V::DescText);
    AddField(type, "PointText", &V::PointText);
    AddField(type, "GoToButton", &V::GoToButton);
    AddField(type, "CollectButton", &V::CollectButton);
    AddField(type, "HaveCollectNode", &V::HaveCollectNode);
    AddField(type, "Icon", &V::Icon);
    AddField(type, "PointIcon", &V::PointIcon);
}

// ---- A chain card.

void BattlePassTaskItem::SetData(int32_t missionIndex, int32_t index, const std::string& battlePassId) {
    HideButtons();
    ModelView().SetData(missionIndex, index, battlePassId);
}

void BattlePassTaskItem::Refresh() { ShowCard(ModelView().HaveCollectAll); }

void BattlePassTaskItem::CollectClick() {
    StartupHooks::PlayNormalButtonClick();
    const BattlePassTaskItemModelView& model = ModelView();
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!user || model.BattlePassId.empty()) return;
    ViewHelper::ShowCommonMask(true);
    std::make_shared<ClaimBattlePassTaskRewardCommand>(UserDataUpdateManager::Time, user, model.BattlePassId,
                                                       model.MissionIndex, model.Index, std::string(),
                                                       ClaimBattlePassTaskRewardCommand::SeasonTask)
        ->Execute();
    FlyReward();
}

void BattlePassTaskItem::GoToClick() {
    StartupHooks::PlayNormalButtonClick();
    // Taken before the screens close, which take this card with them.
    const std::shared_ptr<ViewJump> jump = ModelView().JumpType;
    CloseMissionView.Invoke();
    CloseWharfView.Invoke();
    if (jump) GoNow::GoNowJump(*jump);
}

void BattlePassTaskItem::ResetStaticFields() {
    CloseMissionView.Clear();
    CloseWharfView.Clear();
}

// ---- A daily card.

void BattlePassDailyTaskItem::SetData(const std::string& battlePassId, const std::string& missionId) {
    ModelView().SetData(battlePassId, missionId);
}

void BattlePassDailyTaskItem::Refresh() {
    HideButtons();
    ShowCard(ModelView().BattlePassTaskStatus == BattlePassTaskStatus::Collected);
}

void BattlePassDailyTaskItem::CollectClick() {
    StartupHooks::PlayNormalButtonClick();
    const BattlePassDailyTaskItemModelView& model = ModelView();
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!user || model.BattlePassId.empty()) return;
    std::make_shared<ClaimBattlePassTaskRewardCommand>(UserDataUpdateManager::Time, user, model.BattlePassId, 0, 0,
                                                       model.MissionId, ClaimBattlePassTaskRewardCommand::DailyTask)
        ->Execute();
    ViewHelper::ShowCommonMask(true);
    FlyReward();
}

void BattlePassDailyTaskItem::GoToClick() {
    StartupHooks::PlayNormalButtonClick();
    const std::shared_ptr<ViewJump> jump = ModelView().JumpType;
    CloseMissionView.Invoke();
    if (jump) GoNow::GoNowJump(*jump);
}

void BattlePassDailyTaskItem::ResetStaticFields() { CloseMissionView.Clear(); }

// ---- The mission page.

void BattlePassMissionView::SetData(const std::string& battlePassId) {
    if (battlePassId.empty()) return;
    if (const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance)
        std::make_shared<RefreshBattlePassTaskCommand>(UserDataUpdateManager::Time, user, battlePassId)->Execute();
    ModelView().SetBattlePassId(battlePassId);
}

void BattlePassMissionView::SetMask() {
    const BattlePassData* record = battle_pass_mission::Record(ModelView().BattlePassId);
    Utility::SetActive(NoCollectMask, !record || !battle_pass_mission::InMissionPhase(*record));
}

void BattlePassMissionView::Refresh() {
    BattlePassMissionModelView& model = ModelView();
    const BattlePassData* record = battle_pass_mission::Record(model.BattlePassId);
    const GdsBattlePass* row = OptionalRecord(GdsManager::IdBattlePassDictionary, model.BattlePassId);
    if (!record || !row) return;
    SetMask();
    Utility::SetTextContent(LevelText, std::to_string(record->BattlePassLevel));
    ShowBar(PointSlider, PointText,
            battle_pass_mission::Bar(record->BattlePassLevel, record->BattlePassPoint, row->BattlePassRewards));
    // A page without a card template shows no cards of that kind.
    if (DailyTaskItemTemplate.Get())
        RefreshItemList<BattlePassDailyTaskItem, BattlePassDailyMission>(
            DailyTaskItems, &model.DailyMission, DailyTaskItemTemplate.Get(),
            [](BattlePassDailyTaskItem* item, const BattlePassDailyMission& mission) {
                item->SetData(mission.BattlePassId, mission.MissionId);
        },
        DailyTaskItemParent.Get());
    if (TaskItemTemplate.Get())
        RefreshItemList<BattlePassTaskItem, BattlePassChainMission>(
            TaskItems, &model.MissionIdList, TaskItemTemplate.Get(),
            [](BattlePassTaskItem* item, const BattlePassChainMission& mission) {
                item->SetData(mission.MissionIndex, mission.Index, mission.BattlePassId);
        },
        TaskItemParent.Get());
    const int64_t now = UserDataUpdateManager::Time;
    auto again = [self = engine::Ref<BattlePassMissionView>(this)] {
        if (BattlePassMissionView* view = self.Get()) view->RefreshBattlePassMission();
    };
    StartCountdown(DailyTimeText, record->NextDailyTaskRefreshTime - now, again);
    StartCountdown(SeasonTimeText, record->EndTime - now, again);
}

void BattlePassMissionView::RefreshBattlePassMission() {
    const std::string& id = ModelView().BattlePassId;
    if (id.empty()) return;
    if (const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance)
        std::make_shared<RefreshBattlePassTaskCommand>(UserDataUpdateManager::Time, user, id)->Execute();
    SetMask();
}

void BattlePassMissionView::InfoButtonClick() {
    StartupHooks::PlayNormalButtonClick();
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(RulePopupName);
}

void BattlePassMissionView::OnEnable() {
    ViewBase<BattlePassMissionModelView>::OnEnable();
    refreshSubscription_ = ViewRespondListener::RefreshBattlePassTaskEventSuccess.Subscribe([this] { RefreshTask(); });
    collectSubscription_ = ViewRespondListener::CollectBattlePassTaskEventSuccess.Subscribe([this] { RefreshTask(); });
    if (!infoToken_) infoToken_ = Utility::AddButtonClickListener(InfoButton, [this] { InfoButtonClick(); });
}

void BattlePassMissionView::OnDisable() {
    refreshSubscription_.Reset();
    collectSubscription_.Reset();
    if (infoToken_) Utility::RemoveButtonClickListener(InfoButton, infoToken_);
    infoToken_ = 0;
    ViewBase<BattlePassMissionModelView>::OnDisable();
}

// ---- The ended page.

void BattlePassMissionEndedModelView::UpdateInternalData() {
    const BattlePassData* record = battle_pass_mission::Record(BattlePassId);
    const GdsBattlePass* row = OptionalRecord(GdsManager::IdBattlePassDictionary, BattlePassId);
    if (!record || !row) return;
    BattlePassLevel = record->BattlePassLevel;
    Bar = battle_pass_mission::Bar(record->BattlePassLevel, record->BattlePassPoint, row->BattlePassRewards);
    ViewEndTime = record->ViewEndTime;
}

void BattlePassMissionEndedView::SetData(const std::string& battlePassId) {
    if (!battlePassId.empty()) ModelView().SetBattlePassId(battlePassId);
}

void BattlePassMissionEndedView::Refresh() {
    const BattlePassMissionEndedModelView& model = ModelView();
    if (!battle_pass_mission::Record(model.BattlePassId)) return;
    Utility::SetTextContent(LevelText, std::to_string(model.BattlePassLevel));
    ShowBar(PointSlider, PointText, model.Bar);
    StartCountdown(EndTimeText, model.ViewEndTime - UserDataUpdateManager::Time,
                   [self = engine::Ref<BattlePassMissionEndedView>(this)] {
                       if (BattlePassMissionEndedView* view = self.Get()) view->SkipActivity();
                   });
}

void BattlePassMissionEndedView::SkipActivity() {
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi("MissionTabView", MissionItemType::ActivityTask);
}

void BattlePassMissionEndedView::GoButtonClick() {
    StartupHooks::PlayNormalButtonClick();
    const std::string& id = ModelView().BattlePassId;
    if (id.empty()) return;
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi(WharfViewIps::ViewName,
                        std::shared_ptr<UiViewParam>(std::make_shared<WharfViewIps>(WharfItemType::BattlePass, id)));
}

void BattlePassMissionEndedView::OnEnable() {
    ViewBase<BattlePassMissionEndedModelView>::OnEnable();
    if (!goToken_) goToken_ = Utility::AddButtonClickListener(GoButton, [this] { GoButtonClick(); });
}

void BattlePassMissionEndedView::OnDisable() {
    if (goToken_) Utility::RemoveButtonClickListener(GoButton, goToken_);
    goToken_ = 0;
    ViewBase<BattlePassMissionEndedModelView>::OnDisable();
}

// ---- Registration.

void BattlePassTaskItem::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    AddCardFields<BattlePassTaskItem>(registry.Register<BattlePassTaskItem>(TypeName, engine::PhaseEndOfFrame));
}

void BattlePassDailyTaskItem::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    AddCardFields<BattlePassDailyTaskItem>(
        registry.Register<BattlePassDailyTaskItem>(TypeName, engine::PhaseEndOfFrame));
}

void BattlePassMissionView::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    BattlePassTaskItem::RegisterType();
    BattlePassDailyTaskItem::RegisterType();
    StaticResetRegistry::Add(BattlePassTaskItem::TypeName, &BattlePassTaskItem::ResetStaticFields);
    StaticResetRegistry::Add(BattlePassDailyTaskItem::TypeName, &BattlePassDailyTaskItem::ResetStaticFields);
    if (registry.Find(TypeName)) return;
    using V = BattlePassMissionView;
    auto& type = registry.Register<V>(TypeName, engine::PhaseEndOfFrame);
    using engine::AddField;
    AddField(type, "LevelText", &V::LevelText);
    AddField(type, "PointSlider", &V::PointSlider);
    AddField(type, "PointText", &V::PointText);
    AddField(type, "TaskItemTemplate", &V::TaskItemTemplate);
    AddField(type, "TaskItemParent", &V::TaskItemParent);
    AddField(type, "DailyTaskItemTemplate", &V::DailyTaskItemTemplate);
    AddField(type, "DailyTaskItemParent", &V::DailyTaskItemParent);
    AddField(type, "DailyTimeText", &V::DailyTimeText);
    AddField(type, "SeasonTimeText", &V::SeasonTimeText);
    AddField(type, "InfoButton", &V::InfoButton);
    AddField(type, "NoCollectMask", &V::NoCollectMask);
}

void BattlePassMissionEndedView::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    using V = BattlePassMissionEndedView;
    auto& type = registry.Register<V>(TypeName, engine::PhaseEndOfFrame);
    using engine::AddField;
    AddField(type, "LevelText", &V::LevelText);
    AddField(type, "PointSlider", &V::PointSlider);
    AddField(type, "PointText", &V::PointText);
    AddField(type, "EndTimeText", &V::EndTimeText);
    AddField(type, "GoButton", &V::GoButton);
}
