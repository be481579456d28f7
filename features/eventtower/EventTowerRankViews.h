#pragma once
// The ranking pop-up "EventTowerRankPopup": the tower's leaderboard as the server reports it, the player's own
// score and rank, and the tower's ranking reward bands, on two panels switched by two toggles. Nothing but
// the waiting icon shows until the leaderboard reply; the reward panel fades in once its layout is rebuilt.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/AbstractCommand.h"
#include "net/records/CommonRankData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/tween/Tween.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/UiLayerEnum.h"

namespace engine {
class CanvasGroup;
class LoopListView;
}  // namespace engine
class AsynchronousLoadSpriteComponent;
class ChallengeRankingReward;
class PlayerAvatarUi;
class QelToggleButton;
class RankingRewardsCardView;

class EventTowerRankPopupModelView : public ModelViewBase {
public:
    std::vector<CommonRankData> RankList;
    int32_t MyScore = 0;
    int32_t MyRank = 0;  // from 1; 0 without a rank
    bool CommandCallBack = false;
    std::string EventTowerId;
    std::vector<std::shared_ptr<ChallengeRankingReward>> RankingRewards;

    bool DataReady() const override { return CommandCallBack; }
    // Forgets the last reply and asks the server for the tower's leaderboard.
    void SetEventTowerId(const std::string& id);
    void UpdateInternalData() override;
    void Activate() override;
    void Deactivate() override;

private:
    AbstractCommand::CommandExecuteSuccessEvent::Subscription success_;
};

// One leaderboard row.
class EventTowerRankItem : public engine::Component {
public:
    static constexpr const char* RankIconPath = "Alliance/Sprites/AllianceRanking";
    static constexpr const char* FloorKey = "ui_trial_tower_floor";

    engine::Ref<PlayerAvatarUi> Avatar;
    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Text> ScoreText;
    engine::Ref<engine::Text> RankText;
    engine::NodeRef PlainRankNode;
    engine::Ref<AsynchronousLoadSpriteComponent> TopRankImage;
    engine::Ref<engine::Text> FloorText;
    engine::Ref<engine::Button> PlayerButton;

    void SetData(const CommonRankData& data, const std::string& eventTowerId);
    void OnPlayerButtonClick();

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    CommonRankData _data;
    std::string _eventTowerId;
    EventToken playerToken_ = 0;
};

class EventTowerRankPopupView : public AbstractUiViewBase<EventTowerRankPopupModelView> {
public:
    static constexpr const char* Name = "EventTowerRankPopup";
    static constexpr UiLayerEnum Layer = UiLayerEnum::Popup;
    static constexpr const char* RankItemName = "EventTowerRankItem";
    static constexpr double LayoutDelay = 1.0;
    static constexpr double FadeDuration = 1.0;

    engine::NodeRef WaitingIcon;
    engine::Ref<engine::Text> MyScoreText;
    engine::Ref<engine::Text> MyRankText;
    engine::Ref<QelToggleButton> RankToggle;
    engine::Ref<QelToggleButton> RewardToggle;
    engine::Ref<engine::LoopListView> RankList;
    engine::Ref<engine::CanvasGroup> RankPanel;
    engine::Ref<engine::CanvasGroup> RewardPanel;
    engine::NodeRef RewardContent;
    engine::Ref<RankingRewardsCardView> RewardCardTemplate;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, Layer); }
    // An EventTowerRankPopupViewIps puts the pop-up in its waiting state and asks for the leaderboard.
    void SetData(const std::any& param) override;

    bool LayoutRebuilt() const { return _layoutRebuilt; }
    bool ShowRank() const { return _showRank; }
    const std::vector<engine::Ref<RankingRewardsCardView>>& RewardCards() const { return _rewardCards; }

    static void Register();

protected:
    void Refresh() override;
    void AfterBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void ShowRankPanel();
    void ShowRewardPanel();
    engine::Routine LayoutRoutine();
    engine::Routine RevealRoutine();

    bool _layoutRebuilt = false;
    bool _showRank = true;
    engine::RoutineHandle _layoutRoutine;
    engine::RoutineHandle _revealRoutine;
    engine::TweenPtr _fade;
    std::vector<engine::Ref<RankingRewardsCardView>> _rewardCards;
};
