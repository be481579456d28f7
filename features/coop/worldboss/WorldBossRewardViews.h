#pragma once
// The two pop-ups of the world boss screen: "WorldBossSelfRewardsView", one row per damage threshold of the
// current boss with its reward and a collect button, and "WorldBossRankingRewardInfoView", the rule text with
// the boss's ranking rewards. Both read the standings the world boss screen has loaded.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "features/coop/worldboss/WorldBossRules.h"
#include "foundation/ui/ButtonBindings.h"
#include "net/AbstractCommand.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ViewBase.h"

class ChallengeRankingReward;
class RankingRewardsCardView;
class UiYield;
class Yield;
namespace engine {
class LoopListView;
}

// A damage threshold and its reward.
using WorldBossRewardMission = std::pair<int32_t, std::shared_ptr<Yield>>;

class WorldBossSelfRewardsModelView : public ModelViewBase {
public:
    // Unclaimed thresholds first, then claimed ones, each group ascending.
    std::vector<WorldBossRewardMission> RewardMissionList;

    void UpdateInternalData() override;
};

class WorldBossSelfRewardsView : public AbstractUiViewBase<WorldBossSelfRewardsModelView> {
public:
    static constexpr const char* Name = "WorldBossSelfRewardsView";
    static constexpr const char* ItemName = "WorldBossRewardsItem";

    engine::Ref<engine::LoopListView> RewardList;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }

    static void RegisterType();

protected:
    void Refresh() override;
};

class WorldBossRewardItemModelView : public ModelViewBase {
public:
    WorldBossRewardMission Data;
    world_boss::RewardStatus RewardStatus = world_boss::RewardStatus::None;
    std::string TaskInfo;
    std::shared_ptr<Yield> RewardYield;
    std::string ProgressText;

    // A change of the pair raises the data change; the same pair does not.
    void SetData(WorldBossRewardMission data) { SetValue(Data, std::move(data)); }
    // Claims the row's threshold.
    void CollectReward();

    void Activate() override;
    void Deactivate() override;
    void UpdateInternalData() override;

private:
    AbstractCommand::CommandExecuteSuccessEvent::Subscription _success;
    AbstractCommand::CommandExecuteFailEvent::Subscription _refused;
};

class WorldBossRewardItem : public ViewBase<WorldBossRewardItemModelView> {
public:
    static constexpr const char* TypeName = "WorldBossRewardItem";

    engine::Ref<engine::Text> TitleText;
    engine::Ref<UiYield> RewardContent;
    engine::Ref<engine::Button> CollectButton;
    engine::NodeRef HasCollected;
    engine::NodeRef CannotCollected;
    engine::NodeRef ProcessDetailObject;
    engine::NodeRef WaitCollect;
    engine::Ref<engine::Text> ProcessText;

    void SetData(int32_t threshold, std::shared_ptr<Yield> reward);
    void CollectClick();

    static void RegisterType();

protected:
    void Refresh() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    ButtonBindings _buttons;
};

class WorldBossRankingRewardInfoModelView : public ModelViewBase {
public:
    std::string RuleText;
    // None until standings are held.
    std::optional<std::vector<std::shared_ptr<ChallengeRankingReward>>> RewardList;

    void Activate() override;
    void Deactivate() override;
    void UpdateInternalData() override;

private:
    AbstractCommand::CommandExecuteSuccessEvent::Subscription _success;
};

class WorldBossRankingRewardInfoView : public AbstractUiViewBase<WorldBossRankingRewardInfoModelView> {
public:
    static constexpr const char* Name = "WorldBossRankingRewardInfoView";

    engine::Ref<engine::Text> WorldBossRuleText;
    engine::NodeRef RewardScrollContent;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }

    const std::vector<engine::Ref<RankingRewardsCardView>>& Cards() const { return _cards; }

    static void RegisterType();

protected:
    void Refresh() override;

private:
    std::vector<engine::Ref<RankingRewardsCardView>> _cards;
};
