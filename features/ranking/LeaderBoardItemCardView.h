#pragma once
// One ranked row of a leaderboard: the rank (a medal for ranks 1 to 3), the name, the score line and the
// player's avatar or the alliance's flag and icon. The leaderboard fills it from the last board fetched; the
// alliance-mission and arms-race screens hand their own entries.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "net/records/LeaderBoardAllianceBriefInfo.h"
#include "net/records/LeaderBoardPlayerBriefInfo.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/ViewBase.h"

class PlayerAvatarUi;

class LeaderBoardItemCardView : public ViewBase<ModelViewBase> {
public:
    static constexpr int32_t ShowNumberBackgroundMaxNumber = 3;
    static constexpr const char* MedalSpriteRoot = "Common/Sprites/CommonRankingIcon";
    using Pair = std::pair<std::string, int32_t>;

    engine::Ref<engine::Text> RankText;
    engine::Ref<engine::Image> RankTopImage;
    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Text> DataText;
    engine::Ref<::PlayerAvatarUi> PlayerAvatarUi;
    engine::Ref<engine::Button> PlayerAvatarButton;
    engine::Ref<engine::Button> AllianceFlagButton;
    engine::Ref<engine::Image> AllianceFlagImage;
    engine::Ref<engine::Image> AllianceIconImage;
    engine::Ref<engine::Text> CostTimeText;

    // (player id, rank) of RankingMemberInfo's players; (alliance id, rank) of its alliances.
    void SetPlayerData(const Pair& pair);
    void SetAllianceData(const Pair& pair);
    // A member of the player's alliance: its score in the alliance mission, or the not-ranked mark without one.
    void SetAllianceMissionPlayerData(const std::string& playerId, int32_t rank);
    // A rank below 1 shows the not-ranked mark.
    void SetAllianceMissionAllianceData(const LeaderBoardAllianceBriefInfo& entry, int32_t rank);
    void SetArmsRacePlayerData(const LeaderBoardPlayerBriefInfo& entry, int32_t rank);

    void OnAvatarClick();
    void OnFlagClick();

    static void RegisterType();

protected:
    void Refresh() override {}
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowPlayer(const LeaderBoardPlayerBriefInfo& entry);
    void ShowAlliance(const LeaderBoardAllianceBriefInfo& entry);
    void ShowKind(bool player);
    void ShowMedal(int32_t rank);
    void ShowNumber(int32_t rank);
    void ShowNotInRanking();
    // A medal below 4, else the number.
    void ShowRank(int32_t rank);

    std::optional<LeaderBoardPlayerBriefInfo> _player;
    std::optional<LeaderBoardAllianceBriefInfo> _alliance;
    std::string _memberId;
    std::string _memberName;
    EventToken _avatarClick = 0;
    EventToken _flagClick = 0;
};
