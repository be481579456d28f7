#pragma once
// One row of the rankings overview: a leaderboard's title and background, its leader (a player with avatar and
// level, or an alliance with flag and icon), the leader's score and the red point of its claimable milestone
// rewards. The row opens the leaderboard. The row template is loaded once and kept until the soft reload.

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "net/records/LeaderBoardAllianceBriefInfo.h"
#include "net/records/LeaderBoardPlayerBriefInfo.h"
#include "platform/engine/Object.h"
#include "platform/engine/Template.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/CommonModelViewBase.h"
#include "ui/framework/ViewBase.h"
#include "ui/params/LeaderBoardParams.h"

class PlayerAvatarUi;
class RedPointButton;

class RankingListItemView : public ViewBase<CommonModelViewBase> {
public:
    static constexpr const char* Path = "Ranking/Castings/RankingListItem";
    static constexpr const char* NodePrefix = "RankingListItem";
    using Pair = std::pair<std::string, ::RankType>;

    engine::Ref<engine::Text> RankingTitleText;
    engine::Ref<engine::Text> TopPlayerDataText;
    engine::Ref<engine::Button> IntoLeaderBoardView;
    engine::Ref<engine::Image> BgImage;
    engine::Ref<::RedPointButton> RedButton;
    engine::Ref<::PlayerAvatarUi> PlayerAvatarUi;
    engine::Ref<engine::Text> PlayerLevelText;
    engine::Ref<engine::Text> PlayerName;
    engine::NodeRef AllianceFlag;
    engine::Ref<engine::Image> AllianceFlagImage;
    engine::Ref<engine::Image> AllianceIconImage;
    engine::Ref<engine::Text> CostTimeText;

    // The row template: the cached one at once, else once loaded (then cached); null when it does not load.
    static void TemplateAsync(std::function<void(const engine::Template*)> callback);
    // The leader of RankingData's player or alliance map for the pair's board.
    void SetPlayerData(const Pair& pair);
    void SetAllianceData(const Pair& pair);
    void LeaderBoardInto();

    const std::string& BoardId() const { return _id; }
    static void ResetStaticFields() { _template = nullptr; }
    static void RegisterType();

protected:
    // The red point again.
    void Refresh() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Title, background, node name and the ready mark, common to both kinds.
    void FillBoard(const Pair& pair);

    static inline const engine::Template* _template = nullptr;
    std::string _id;
    ::RankType _rankType = ::RankType::PlayerRanking;
    std::optional<LeaderBoardPlayerBriefInfo> _player;
    std::optional<LeaderBoardAllianceBriefInfo> _alliance;
    EventToken _click = 0;
};
