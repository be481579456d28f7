#pragma once
// One milestone reward of a leaderboard: its text and first reward item, its first achiever (or that nobody
// reached it) and the player's claim state with the claim button. The card template is loaded once and kept
// until the soft reload.

#include <functional>
#include <optional>
#include <string>

#include "base/Event.h"
#include "base/OrderedMap.h"
#include "net/records/LeaderBoardAllianceBriefInfo.h"
#include "net/records/LeaderBoardPlayerBriefInfo.h"
#include "platform/engine/Object.h"
#include "platform/engine/Template.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/ViewBase.h"
#include "ui/params/LeaderBoardParams.h"

class PlayerAvatarUi;
class UiYieldItem;

class LeaderBoardRewardsItemCardModelView : public ModelViewBase {
public:
    std::string Id;
    std::string Index;
    // The player state's reward-state map itself; null without a player.
    const OrderedMap<std::string, OrderedMap<std::string, int32_t>>* CollectStatusDictionary = nullptr;

    void SetData(std::string id, std::string index) {
        Id = std::move(id);
        Index = std::move(index);
        InvokeDataChangeEvent();
    }
    void UpdateInternalData() override;
    // The state of the card's reward: none without an entry, 0 claimable, 1 collected.
    std::optional<int32_t> State() const;
};

class LeaderBoardRewardsItemCardView : public ViewBase<LeaderBoardRewardsItemCardModelView> {
public:
    static constexpr const char* Path = "Ranking/Castings/LeaderboardRewardsItemCard";
    static constexpr const char* NodePrefix = "LeaderBoardRewardsItem";
    static constexpr float CoinIconScale = 0.6f;

    engine::Ref<engine::Text> TitleText;
    engine::Ref<::PlayerAvatarUi> PlayerAvatarUi;
    engine::Ref<engine::Text> NameText;
    engine::Ref<::UiYieldItem> UiYieldItem;
    engine::Ref<engine::Button> InfoButton;
    engine::Ref<engine::Button> PlayerAvatarButton;
    engine::Ref<engine::Button> AllianceFlagButton;
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Image> Flag;
    engine::Ref<engine::Button> GetReward;
    engine::NodeRef WaitPanel;
    engine::NodeRef NoCollect;
    engine::NodeRef Collected;
    engine::NodeRef NoOne;
    std::vector<engine::NodeRef> BannerBg;  // 0 nobody, 1 reached
    engine::Ref<engine::Image> CoinIcon;

    static void TemplateAsync(std::function<void(const engine::Template*)> callback);
    void SetPlayerData(const std::optional<LeaderBoardPlayerBriefInfo>& entry, ::RankType rankType,
                       const std::string& id, const std::string& index);
    void SetAllianceData(const std::optional<LeaderBoardAllianceBriefInfo>& entry, ::RankType rankType,
                         const std::string& id, const std::string& index);
    void GetRewardClick();
    // The handler of the claim reply; acts only for the card's own board and index.
    void CollectSuccess(const std::string& id, const std::string& index);
    void OpenFirstPlayersAchieveClick();
    void OnAvatarClick();
    void OnFlagClick();

    static void ResetStaticFields() { _template = nullptr; }
    static void RegisterType();

protected:
    // The claim state.
    void Refresh() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Fill(bool player, bool reached, ::RankType rankType, const std::string& id, const std::string& index);
    void ShowClaimState();

    static inline const engine::Template* _template = nullptr;
    ::RankType _rankType = ::RankType::PlayerRanking;
    std::string _id;
    std::string _index;
    bool _reached = false;
    std::optional<LeaderBoardPlayerBriefInfo> _player;
    std::optional<LeaderBoardAllianceBriefInfo> _alliance;
    Event<const std::string&, const std::string&>::Subscription _claimReply;
    std::vector<std::pair<engine::Ref<engine::Button>, EventToken>> _clicks;
};
