/*
 * Holds what the screen keeps between a reply and the drawing of its rows: the kind of list on
 * show and, for each kind, the pairs of id and rank. The reply handler writes this state and the
 * two grid callbacks read it, so the pairs must be complete before the list is refreshed. The
 * request and the red point take their board from the model, which SetData has to fill first.
 */
#pragma once
// The screen "LeaderBoardView": one leaderboard in full, its ranked players or alliances (ties share a rank), the
// player's or the own alliance's place, and the button to the board's milestone rewards with its red point.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "features/ranking/LeaderBoardModelView.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/LoopListView.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/UiLayerEnum.h"

// Forward declarations are enough here, as these types appear only in Ref, reference and shared
// pointer form; the source file includes the full ones.
class PlayerAvatarUi;
class RedPointButton;
struct RankingInfo;

class LeaderBoardView : public AbstractUiViewBase<LeaderBoardModelView> {
public:
    static constexpr const char* Name = "LeaderBoardView";
    static constexpr UiLayerEnum Layer = UiLayerEnum::Normal;
    static constexpr const char* ItemTemplate = "LeaderboardItemCard";
    static constexpr const char* MaxShowKey = "ui_ranking_max_show";
    static constexpr const char* AllianceCreateViewName = "AllianceCreateView";
    // None lasts until the first reply with a player or alliance entry, and while it lasts the
    // list is not refreshed.
    enum class LeaderBoardType : int32_t { None = 0, Alliance = 1, Player = 2 };
    using Pair = std::pair<std::string, int32_t>;

    engine::Ref<engine::Button> LeaderBoardRewards;
    engine::NodeRef WaitPandel;
    engine::Ref<engine::Text> TitleText;
    engine::Ref<::RedPointButton> RedButton;
    engine::Ref<engine::Text> MaxShowNum;
    engine::NodeRef MyRankingNode;
    engine::Ref<engine::Text> SelfRankText;
    engine::NodeRef NotInRanking;
    engine::Ref<engine::Text> SelfDataText;
    engine::Ref<engine::Text> SelfNameText;
    engine::NodeRef SelfAvatar;
    engine::Ref<::PlayerAvatarUi> SelfPlayerAvatarUi;
    engine::NodeRef SelfFlagNode;
    engine::Ref<engine::Image> SelfFlag;
    engine::Ref<engine::Image> SelfIcon;
    engine::Ref<engine::Text> TitanCostTimeText;
    engine::NodeRef JoinAlliance;
    engine::Ref<engine::Button> OpenAlliance;
    engine::Ref<engine::LoopListView> LoopListView2;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, Layer); }
    // A LeaderBoardParam sets the model; the rewards button shows only for a board with milestones.
    void SetData(const std::any& param) override;

    void SentCommand();
    void RefreshRed(const std::string& id, const std::string& index);
    // The handler of the board reply.
    void RefreshLeaderBoardItem(const std::shared_ptr<RankingInfo>& info);
    void LeaderBoardRewardsClick();
    void OpenAllianceClick();
    // Both callbacks return null for an index outside their pairs.
    engine::Node* OnGetGridItem(engine::LoopListView& list, int index);
    engine::Node* OnGetAllianceGridItem(engine::LoopListView& list, int index);

    LeaderBoardType ListType() const { return _listType; }
    const std::vector<Pair>& PlayerPairs() const { return _playerPairs; }
    const std::vector<Pair>& AlliancePairs() const { return _alliancePairs; }
    static void Register();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void ShowOwnPlayer(const RankingInfo& info);
    void ShowOwnAlliance(const RankingInfo& info);

    LeaderBoardType _listType = LeaderBoardType::None;
    // One pair of id and rank per row, in the order of the reply. At most one of the two vectors
    // has entries after a reply.
    std::vector<Pair> _playerPairs;
    std::vector<Pair> _alliancePairs;
    // Live from enable to disable, because their handlers point back to this view.
    Event<const std::shared_ptr<RankingInfo>&>::Subscription _infoReply;
    Event<const std::string&, const std::string&>::Subscription _claimReply;
    // The tokens are needed to remove the click listeners; 0 means none is attached.
    EventToken _rewardsClick = 0;
    EventToken _allianceClick = 0;
};
