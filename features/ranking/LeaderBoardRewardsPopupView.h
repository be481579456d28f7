#pragma once
// The pop-up "LeaderBoardRewardsPopupView": a leaderboard's milestone rewards in display order, each card with
// its first achiever and the player's claim state. Every opening asks the server for the first achievers
// ("get_rank_reward_list").

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "base/Event.h"
#include "features/ranking/LeaderBoardRewardsItemCardView.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/UiLayerEnum.h"
#include "ui/params/LeaderBoardParams.h"

struct RankingInfo;

class LeaderBoardRewardsPopupModelView : public ModelViewBase {
public:
    std::string Id;
    ::RankType RankType = ::RankType::PlayerRanking;
    int32_t RewardNum = 0;
    // The milestones' reward indexes by their order, ascending; equal orders keep the table's order.
    std::vector<std::string> RewardIndexList;

    void SetData(std::string id, ::RankType rankType) {
        Id = std::move(id);
        RankType = rankType;
        InvokeDataChangeEvent();
    }
    bool DataReady() const override { return !Id.empty(); }
    void UpdateInternalData() override;
    void Deactivate() override;
};

class LeaderBoardRewardsPopupView : public AbstractUiViewBase<LeaderBoardRewardsPopupModelView> {
public:
    static constexpr const char* Name = "LeaderBoardRewardsPopupView";
    static constexpr UiLayerEnum Layer = UiLayerEnum::Popup;
    template <class Entry>
    using Card = std::tuple<std::optional<Entry>, ::RankType, std::string, std::string>;

    engine::NodeRef WaitPanel;
    engine::Ref<engine::Text> TitleText;
    engine::NodeRef MembersContent;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, Layer); }
    void SetData(const std::any& param) override;
    // The handler of the first-achievers reply.
    void RefreshRewardListItem(const std::shared_ptr<RankingInfo>& info);

    const std::vector<engine::Ref<LeaderBoardRewardsItemCardView>>& Cards() const { return _cards; }
    static void Register();

protected:
    void Refresh() override {}
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    std::vector<engine::Ref<LeaderBoardRewardsItemCardView>> _cards;
    std::vector<Card<LeaderBoardPlayerBriefInfo>> _playerCards;
    std::vector<Card<LeaderBoardAllianceBriefInfo>> _allianceCards;
    Event<const std::shared_ptr<RankingInfo>&>::Subscription _reply;
};
