/*
 * Shows one milestone reward and runs its claim from click to reply. SetPlayerData and
 * SetAllianceData keep the first achiever, write its name and picture if there is one, and hand
 * over to Fill, which sets what both kinds share. The card does not store the claim state:
 * ShowClaimState reads it afresh from the user data after a fill, a model refresh or a claim
 * reply. GetRewardClick sends the claim, and the success event later reaches CollectSuccess, which
 * updates the card if the reply names its board and index.
 */
#include "features/ranking/LeaderBoardRewardsItemCardView.h"

#include <memory>

#include "features/ranking/RankingCommands.h"
#include "features/ranking/RankingRowTexts.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "gamedata/records/arena/GdsLeaderBoard.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "player/PlayerEnums.h"
#include "player/UserData.h"
#include "ui/facade/ViewHelper.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/CollectFlyAnimationManager.h"
#include "ui/widgets/PlayerAvatarUi.h"
#include "ui/widgets/UiYieldItem.h"

using PlinthUtils::Utility;

// The pointer leads into the user data and owns nothing, so ShowClaimState has it taken again
// before each read. It is null without a user or without a reward map.
void LeaderBoardRewardsItemCardModelView::UpdateInternalData() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    CollectStatusDictionary = user && user->RankingRewardIdsDictionary ? &*user->RankingRewardIdsDictionary : nullptr;
}

// Looks up the board id first, then the reward index in that board's inner map. A miss at either
// level gives an empty result, which differs from a stored 0.
std::optional<int32_t> LeaderBoardRewardsItemCardModelView::State() const {
    const auto* board = CollectStatusDictionary ? CollectStatusDictionary->get(Id) : nullptr;
    const int32_t* state = board ? board->get(Index) : nullptr;
    return state ? std::optional(*state) : std::nullopt;
}

void LeaderBoardRewardsItemCardView::TemplateAsync(std::function<void(const engine::Template*)> callback) {
    // The slot is static, so all cards share one template until ResetStaticFields empties it.
    RankingRowTexts::CachedTemplateAsync(_template, Path, std::move(callback));
}

void LeaderBoardRewardsItemCardView::Fill(bool player, bool reached, ::RankType rankType, const std::string& id,
                                          const std::string& index) {
    ModelView().SetData(id, index);
    if (engine::Button* flag = AllianceFlagButton.Get()) flag->GetNode()->SetActive(!player);
    if (engine::Button* avatar = PlayerAvatarButton.Get()) avatar->GetNode()->SetActive(player);
    _rankType = rankType;
    _id = id;
    _index = index;
    // Must be set before ShowClaimState below, which ignores the state map while this is false.
    _reached = reached;
    const GdsLeaderBoard* board = OptionalRecord(GdsManager::IdLeaderBoardDictionary, id);
    // Null when the board, its reward table or this index is missing; the title is then emptied.
    const KingdomReward* milestone =
        board && board->KingdomReward ? board->KingdomReward->KingdomRewardDic.get(index) : nullptr;
    Utility::SetTextContent(TitleText, milestone ? I18N::GetString(milestone->Description) : std::string());
    if (::UiYieldItem* cell = UiYieldItem.Get())
        if (milestone && milestone->RewardItems && !milestone->RewardItems->Items.empty())
            cell->Init(milestone->RewardItems->Items.front());
    Utility::SetActive(NoOne, !reached);
    Utility::ShowOneNode(&BannerBg, reached ? 1 : 0);
    // The name is written only for a reached milestone, so it is hidden otherwise and cannot show
    // the achiever of an earlier fill.
    if (engine::Text* name = NameText.Get()) name->GetNode()->SetActive(reached);
    ShowClaimState();
    GetNode()->SetName(std::string(NodePrefix) + index);
}

void LeaderBoardRewardsItemCardView::SetPlayerData(const std::optional<LeaderBoardPlayerBriefInfo>& entry,
                                                   ::RankType rankType, const std::string& id,
                                                   const std::string& index) {
    // An empty entry is stored too: it clears the former achiever, so OnAvatarClick does nothing
    // on a milestone nobody reached.
    _player = entry;
    _alliance.reset();
    if (entry) {
        if (::PlayerAvatarUi* avatar = PlayerAvatarUi.Get())
            avatar->SetPlayerAvatarData(entry->PlayerAvatar, entry->PlayerLevel);
        Utility::SetTextContent(NameText, entry->PlayerName);
    }
    Fill(true, entry.has_value(), rankType, id, index);
}

void LeaderBoardRewardsItemCardView::SetAllianceData(const std::optional<LeaderBoardAllianceBriefInfo>& entry,
                                                     ::RankType rankType, const std::string& id,
                                                     const std::string& index) {
    _alliance = entry;
    _player.reset();
    if (entry) {
        RankingRowTexts::SetAllianceSprites(Flag, Icon, entry->Flag, entry->Icon, this);
        Utility::SetTextContent(NameText, entry->Name);
    }
    Fill(false, entry.has_value(), rankType, id, index);
}

// State 0 shows the claim button, 1 the collected mark, and no state the NoCollect node. Comparing
// an empty optional with 0 gives false, so a missing entry is not taken for claimable. Another
// value, such as 2, hides all three.
void LeaderBoardRewardsItemCardView::ShowClaimState() {
    ModelView().UpdateInternalData();
    // A milestone nobody reached is never claimable, whatever the state map holds.
    const std::optional<int32_t> state = _reached ? ModelView().State() : std::nullopt;
    if (engine::Button* claim = GetReward.Get()) claim->GetNode()->SetActive(state == 0);
    Utility::SetActive(Collected, state == 1);
    Utility::SetActive(NoCollect, !state);
}

void LeaderBoardRewardsItemCardView::Refresh() { ShowClaimState(); }

// The wait panel goes up before the command runs and comes down in CollectSuccess. The command
// uses the board, index and rank type saved by Fill, so the card must be filled before a click.
void LeaderBoardRewardsItemCardView::GetRewardClick() {
    Utility::SetActive(WaitPanel, true);
    std::make_shared<CollectRankingRewardCommand>(Foundation::Utility::GetServerTimeStamp(),
                                                  UserDataUpdateManager::UserDataInstance, _rankType, _id, _index)
        ->Execute();
}

void LeaderBoardRewardsItemCardView::CollectSuccess(const std::string& id, const std::string& index) {
    // The success event goes to every subscribed card, so both ids must match; the same index on
    // another board is dropped here.
    if (id != _id || index != _index) return;
    if (engine::Image* coin = CoinIcon.Get()) {
        // The coin is the start of the flight and supplies its sprite. Without a coin only the
        // animation is skipped; the panel and the claim state are still updated.
        coin->GetNode()->Rect().localScale = {CoinIconScale, CoinIconScale, CoinIconScale};
        CollectFlyAnimationManager::FlyBetweenUi(coin->GetNode(), coin->sprite, coin->GetNode(),
                                                 CollectFlyAnimationManager::GeTransformByEndType(EndPosType::Gem),
                                                 FlyType::NormalItem);
    }
    Utility::SetActive(WaitPanel, false);
    ShowClaimState();
}

void LeaderBoardRewardsItemCardView::OpenFirstPlayersAchieveClick() {
    ViewHelper::ShowFirstPlayersAchievedView(_id, _index, _rankType);
}

void LeaderBoardRewardsItemCardView::OnAvatarClick() {
    if (_player)
        ViewHelper::ShowPlayerPopInfoView(_player->PlayerId, _player->PlayerName, std::string(),
                                          GdsEnumSpecialTeamType::None, std::string());
}

void LeaderBoardRewardsItemCardView::OnFlagClick() {
    // The reward pop-up stays open below it.
    if (_alliance) ViewHelper::ShowAllianceInfoPopupView(_alliance->AllianceId, false, false, 0);
}

void LeaderBoardRewardsItemCardView::OnEnable() {
    ViewBase<LeaderBoardRewardsItemCardModelView>::OnEnable();
    // The handler captures this, so the subscription has to end in OnDisable.
    _claimReply = ViewRespondListener::GetCollectRankingRewardSuccess.Subscribe(
        [this](const std::string& id, const std::string& index) { CollectSuccess(id, index); });
    // Attaches a click handler and records the button with its token, so OnDisable can remove the
    // listeners in one loop. A further button needs just one more bind call.
    auto bind = [this](const engine::Ref<engine::Button>& button, std::function<void()> action) {
        _clicks.emplace_back(button, Utility::AddButtonClickListener(button, std::move(action)));
    };
    bind(InfoButton, [this] { OpenFirstPlayersAchieveClick(); });
    bind(GetReward, [this] { GetRewardClick(); });
    bind(PlayerAvatarButton, [this] { OnAvatarClick(); });
    bind(AllianceFlagButton, [this] { OnFlagClick(); });
}

void LeaderBoardRewardsItemCardView::OnDisable() {
    _claimReply.Reset();
    // Detaching needs the tokens, so the list is cleared after the loop. Left full, it would grow
    // with each enable.
    for (auto& [button, token] : _clicks) Utility::RemoveButtonClickListener(button, token);
    _clicks.clear();
    ViewBase<LeaderBoardRewardsItemCardModelView>::OnDisable();
}

void LeaderBoardRewardsItemCardView::RegisterType() {
    using engine::AddField;
    using V = LeaderBoardRewardsItemCardView;
    auto& type =
        engine::ComponentRegistry::Instance().Register<V>("LeaderBoardRewardsItemCardView", engine::PhaseEndOfFrame);
    AddField(type, "TitleText", &V::TitleText);
    // Inside this class PlayerAvatarUi and UiYieldItem name the fields; the widget classes need a
    // leading ::, as in SetPlayerData and Fill.
    AddField(type, "PlayerAvatarUi", &V::PlayerAvatarUi);
    AddField(type, "NameText", &V::NameText);
    AddField(type, "UiYieldItem", &V::UiYieldItem);
    AddField(type, "InfoButton", &V::InfoButton);
    AddField(type, "PlayerAvatarButton", &V::PlayerAvatarButton);
    AddField(type, "AllianceFlagButton", &V::AllianceFlagButton);
    AddField(type, "Icon", &V::Icon);
    AddField(type, "Flag", &V::Flag);
    AddField(type, "GetReward", &V::GetReward);
    AddField(type, "WaitPanel", &V::WaitPanel);
    AddField(type, "NoCollect", &V::NoCollect);
    AddField(type, "Collected", &V::Collected);
    AddField(type, "NoOne", &V::NoOne);
    AddField(type, "BannerBg", &V::BannerBg);
    AddField(type, "CoinIcon", &V::CoinIcon);
}
