/*
 * Shows the current boss's damage rewards and ranking rewards, and lets the player claim the
 * former. The models start from the standings in the shared player state and join them with the
 * boss's design row; the views only copy the results to widgets. A claim travels as a command: the
 * row sends it, then listens to the global success and failure events to redraw itself. The
 * ranking pop-up also listens, and stores newly answered standings in the player state, where the
 * reward list and its rows read them too.
 */
#include "features/coop/worldboss/WorldBossRewardViews.h"

#include <algorithm>

#include "features/coop/worldboss/WorldBossCommands.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/records/towers/GdsWorldBoss.h"
#include "gamedata/rules/DesignValueRecords.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/LoopListView.h"
#include "player/UserData.h"
#include "ui/facade/ViewHelper.h"
#include "ui/widgets/RankingRewardsCardView.h"
#include "ui/widgets/UiYield.h"

namespace {

using PlinthUtils::Utility;
using world_boss::RewardStatus;

std::shared_ptr<UserData> RewardsUser() { return UserDataUpdateManager::UserDataInstance; }

// The boss row of the held standings; null without standings or for a row the design data lacks.
const GdsWorldBossStage* StandingsBossStage() {
    const std::shared_ptr<UserData> user = RewardsUser();
    if (!user || !user->WorldBossData) return nullptr;
    return OptionalRecord(GdsManager::IdWorldBossStageDictionary, user->WorldBossData->BossStageId);
}

bool ThresholdClaimed(const WorldBossData& standings, int32_t threshold) {
    // Standings without a claimed list count as nothing claimed.
    const auto& claimed = standings.ClaimedRewardList;
    return claimed && std::find(claimed->begin(), claimed->end(), threshold) != claimed->end();
}

// For references to components, whose node has to be fetched first; plain node references go
// through Utility::SetActive. An unset reference is skipped.
template <class T>
void ShowRewardWidget(const engine::Ref<T>& component, bool active) {
    if (T* c = component.Get()) c->GetNode()->SetActive(active);
}

}  // namespace

// ---- the self reward list ----

void WorldBossSelfRewardsModelView::UpdateInternalData() {
    const GdsWorldBossStage* bossStage = StandingsBossStage();
    // Leaves before the list is cleared, so the rows of the last known boss are kept.
    if (!bossStage) return;
    // A boss row was found, which proves that the user and the standings exist; hence no further
    // null check.
    const WorldBossData& standings = *RewardsUser()->WorldBossData;
    RewardMissionList.clear();
    for (const auto& [threshold, reward] : bossStage->DamageRewardDic)
        RewardMissionList.emplace_back(threshold, reward);
    // With thresholds 100, 200 and 300 of which 100 is claimed, the order becomes 200, 300, 100.
    std::stable_sort(RewardMissionList.begin(), RewardMissionList.end(),
                     [&standings](const WorldBossRewardMission& a, const WorldBossRewardMission& b) {
                         const bool claimedA = ThresholdClaimed(standings, a.first);
                         const bool claimedB = ThresholdClaimed(standings, b.first);
                         if (claimedA != claimedB) return !claimedA;
                         return a.first < b.first;
                     });
}

void WorldBossSelfRewardsView::Refresh() {
    engine::LoopListView* list = RewardList.Get();
    if (!list) return;
    // The item callback stays with the list, so it holds a reference it can test instead of a bare
    // this.
    const engine::Ref<WorldBossSelfRewardsView> self(this);
    Utility::LoopListRefresh(
        *list,
        [self](engine::LoopListView& view, int index) -> engine::Node* {
            WorldBossSelfRewardsView* screen = self.Get();
            if (!screen || index < 0) return nullptr;
            const auto& missions = screen->ModelView().RewardMissionList;
            // The list is read again on each callback and may be shorter than the count given
            // below; an index outside it yields no item.
            if (static_cast<size_t>(index) >= missions.size()) return nullptr;
            engine::Node* item = view.NewListViewItem(ItemName);
            if (WorldBossRewardItem* row = item ? item->GetComponent<WorldBossRewardItem>() : nullptr) {
                const WorldBossRewardMission& mission = missions[static_cast<size_t>(index)];
                row->SetData(mission.first, mission.second);
            }
            // An item without the row component is still returned, just not filled.
            return item;
        },
        static_cast<int32_t>(ModelView().RewardMissionList.size()), true);
}

void WorldBossSelfRewardsView::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(Name)) return;
    using V = WorldBossSelfRewardsView;
    auto& type = RegisterScreenType<V>(Name);
    engine::AddField(type, "RewardList", &V::RewardList);
}

// ---- one reward row ----

void WorldBossRewardItemModelView::CollectReward() {
    const std::shared_ptr<UserData> user = RewardsUser();
    if (!user) return;
    // The threshold itself is the reward id; the failure handler compares the same value to find
    // its row.
    std::make_shared<WorldBossSelfDamageRewardCommand>(user->UpdateTime, user, Data.first)->Execute();
}

void WorldBossRewardItemModelView::Activate() {
    // The event is shared by all commands, so the handler filters by stage and name. It does not
    // compare the threshold, because each row has to hear of any claim.
    _success = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum stage, const CommandChangeInfo&) {
            // Every row rebuilds on a claim; the list keeps its order until it is opened again.
            if (stage == AbstractCommand::CommandExecuteEnum::Response &&
                command.Name().value_or(std::string()) == WorldBossSelfDamageRewardCommand::WireName)
                InvokeDataChangeEvent();
        });
    // A claim refused here or by the server leaves the standings as they were: the claimed row drops its
    // waiting look and shows its state again. The response router hears a refusal first; when its common error
    // handling closes the pop-up, the row is disabled before it hears it and refreshes once enabled again.
    _refused = AbstractCommand::ExecuteFailEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum, int32_t) {
            const auto* claim = dynamic_cast<const WorldBossSelfDamageRewardCommand*>(&command);
            // Only the row whose claim failed reacts. CollectClick changed its widgets directly,
            // so it needs a redraw although its data is the same.
            if (claim && claim->RewardId == Data.first) ForceInvokeDataChangeEvent();
        });
    ModelViewBase::Activate();
}

void WorldBossRewardItemModelView::Deactivate() {
    // The reverse order of Activate. Both handlers capture this, so they must be gone once the row
    // is inactive.
    ModelViewBase::Deactivate();
    _success.Reset();
    _refused.Reset();
}

void WorldBossRewardItemModelView::UpdateInternalData() {
    const std::shared_ptr<UserData> user = RewardsUser();
    // A row has no reward until SetData has run; until then the fields keep their defaults.
    if (!Data.second || !user || !user->WorldBossData) return;
    const WorldBossData& standings = *user->WorldBossData;
    TaskInfo = I18N::GetString("world_boss_dmg_rewards_requirement", {Data.first});
    ProgressText = std::to_string(standings.MyTotalDamage);
    RewardYield = Data.second;
    // Passes the optional claimed list as a pointer, null when there is none.
    RewardStatus = world_boss::ThresholdState(Data.first, standings.MyTotalDamage,
                                              standings.ClaimedRewardList ? &*standings.ClaimedRewardList : nullptr);
}

void WorldBossRewardItem::SetData(int32_t threshold, std::shared_ptr<Yield> reward) {
    ModelView().SetData({threshold, std::move(reward)});
}

void WorldBossRewardItem::Refresh() {
    const WorldBossRewardItemModelView& model = ModelView();
    if (!model.Data.second) return;
    // Each refresh with a reward ends the waiting look that CollectClick began, whatever the
    // outcome of the claim.
    Utility::SetActive(WaitCollect, false);
    Utility::SetTextContent(TitleText, model.TaskInfo);
    if (UiYield* rewards = RewardContent.Get()) rewards->Init(model.RewardYield, false, nullptr, true);
    // At most one of the button and the two marks shows; with the state None all three are hidden.
    ShowRewardWidget(CollectButton, model.RewardStatus == RewardStatus::CanCollect);
    Utility::SetActive(HasCollected, model.RewardStatus == RewardStatus::HaveCollect);
    Utility::SetActive(CannotCollected, model.RewardStatus == RewardStatus::UnCollect);
    // Progress stays visible for a reward that is reached but not yet collected.
    const bool progress = model.RewardStatus != RewardStatus::HaveCollect;
    Utility::SetActive(ProcessDetailObject, progress);
    ShowRewardWidget(ProcessText, progress);
    Utility::SetTextContent(ProcessText, model.ProgressText);
}

void WorldBossRewardItem::CollectClick() {
    // The waiting look comes before the command: a claim refused during Execute redraws the row at
    // once, and setting the look afterwards would leave it stuck. Hiding the button also prevents
    // a second click while the claim is pending.
    Utility::SetActive(WaitCollect, true);
    ShowRewardWidget(CollectButton, false);
    ModelView().CollectReward();
}

void WorldBossRewardItem::OnEnable() {
    ViewBase<WorldBossRewardItemModelView>::OnEnable();
    _buttons.Bind(CollectButton, [this] { CollectClick(); });
}

void WorldBossRewardItem::OnDisable() {
    // Unbound before the base class disables the row, mirroring OnEnable.
    _buttons.Clear();
    ViewBase<WorldBossRewardItemModelView>::OnDisable();
}

void WorldBossRewardItem::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    using V = WorldBossRewardItem;
    // Registered directly, without RegisterScreenType, because the row is a component of list
    // items and has no view name or path.
    auto& type = registry.Register<V>(TypeName, engine::PhaseEndOfFrame);
    engine::AddField(type, "TitleText", &V::TitleText);
    engine::AddField(type, "RewardContent", &V::RewardContent);
    engine::AddField(type, "CollectButton", &V::CollectButton);
    engine::AddField(type, "HasCollected", &V::HasCollected);
    engine::AddField(type, "CannotCollected", &V::CannotCollected);
    engine::AddField(type, "ProcessDetailObject", &V::ProcessDetailObject);
    engine::AddField(type, "WaitCollect", &V::WaitCollect);
    engine::AddField(type, "ProcessText", &V::ProcessText);
}

// ---- the rules pop-up ----

void WorldBossRankingRewardInfoModelView::Activate() {
    _success = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum stage, const CommandChangeInfo& info) {
            // Only the server's answer to the info command carries standings to take over here.
            if (stage != AbstractCommand::CommandExecuteEnum::Response ||
                command.Name().value_or(std::string()) != GetWorldBossInfoCommand::WireName)
                return;
            const std::shared_ptr<WorldBossData> standings = info.As<WorldBossData>();
            if (!standings) return;
            // Taken whatever its boss: the pop-up shows the boss the server answers with.
            if (const std::shared_ptr<UserData> user = RewardsUser()) user->WorldBossData = standings;
            // Raised after the standings are stored, because UpdateInternalData reads them from
            // the user and not from the event.
            InvokeDataChangeEvent();
        });
    ModelViewBase::Activate();
}

void WorldBossRankingRewardInfoModelView::Deactivate() {
    ModelViewBase::Deactivate();
    // The handler captures this, so it is released with the model's deactivation.
    _success.Reset();
}

void WorldBossRankingRewardInfoModelView::UpdateInternalData() {
    const std::shared_ptr<UserData> user = RewardsUser();
    if (!user || !user->WorldBossData) return;
    // Without a design row for the boss the earlier reward list is kept, while the rule text is
    // still set.
    if (const GdsWorldBossStage* bossStage = StandingsBossStage()) RewardList = bossStage->RankingRewards;
    RuleText = I18N::GetString("world_boss_rule_text");
}

void WorldBossRankingRewardInfoView::Refresh() {
    // The rule text waits for the rewards too: until a list has been found, nothing is drawn.
    if (!ModelView().RewardList) return;
    Utility::SetTextContent(WorldBossRuleText, ModelView().RuleText);
    const engine::Ref<WorldBossRankingRewardInfoView> self(this);
    // The card template is delivered through a callback, by which time the pop-up may be gone.
    // View, parent and rewards are therefore looked up inside it and not captured.
    RankingRewardsCardView::TemplateAsync([self](const engine::Template* card) {
        WorldBossRankingRewardInfoView* view = self.Get();
        engine::Node* parent = view ? view->RewardScrollContent.Get() : nullptr;
        if (!card || !parent || !view->ModelView().RewardList) return;
        const auto& rewards = *view->ModelView().RewardList;
        // The cards are kept in the view between refreshes and handed in again here, along with a
        // factory that instantiates one under the scroll content.
        RefreshItemList<RankingRewardsCardView, std::shared_ptr<ChallengeRankingReward>>(
            view->_cards, &rewards, nullptr,
            [&rewards](RankingRewardsCardView* item, const std::shared_ptr<ChallengeRankingReward>& entry) {
                // Each card receives the whole list besides its own entry.
                item->SetData(entry, rewards);
            },
            parent,
            [card, parent]() -> RankingRewardsCardView* {
                engine::Node* node = ViewHelper::InstantiateTemplate(*card, parent);
                return node ? node->GetComponent<RankingRewardsCardView>() : nullptr;
            });
    });
}

void WorldBossRankingRewardInfoView::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(Name)) return;
    using V = WorldBossRankingRewardInfoView;
    auto& type = RegisterScreenType<V>(Name);
    engine::AddField(type, "WorldBossRuleText", &V::WorldBossRuleText);
    engine::AddField(type, "RewardScrollContent", &V::RewardScrollContent);
}
