/*
 * Runs the request and reply cycle of one board. SetData puts the board id and rank type into the
 * model, Refresh sends the request under the wait cover, and the subscribed reply arrives in
 * RefreshLeaderBoardItem. That method clears both pair lists, lets ShowOwnPlayer or
 * ShowOwnAlliance refill one of them and set _listType, and then refreshes the list, whose row
 * callbacks read the pairs by index. Event subscriptions and click listeners are made in
 * BeforeBaseOnEnable and dropped in BeforeBaseOnDisable.
 */
#include "features/ranking/LeaderBoardView.h"

#include "features/ranking/LeaderBoardItemCardView.h"
#include "features/ranking/RankingCommands.h"
#include "features/ranking/RankingRowTexts.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "foundation/ui/RedPointButton.h"
#include "gamedata/records/arena/GdsLeaderBoard.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/RankingInfo.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/AllianceParams.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/PlayerAvatarUi.h"

using PlinthUtils::Utility;

namespace {

const GdsLeaderBoard* Board(const std::string& id) { return OptionalRecord(GdsManager::IdLeaderBoardDictionary, id); }

// Ranks in list order from 1: an empty score takes its position, a score shared with the previous entry (as
// same tells) takes that entry's rank, any other its position; so ties share a rank and the next skips ahead.
template <class Entry, class Same>
std::vector<int32_t> Ranks(const std::vector<Entry>& list, Same same) {
    // Scores 90, 90, 80 give ranks 1, 1, 3. Each entry is compared with its neighbour alone, so
    // equal scores tie only when they stand next to each other. The first entry takes the position
    // branch, which is what makes ranks.back() valid for the later ones.
    std::vector<int32_t> ranks;
    for (size_t i = 0; i < list.size(); ++i) {
        const auto position = static_cast<int32_t>(i + 1);
        if (i == 0 || list[i].Score.empty() || !same(list[i - 1], list[i]))
            ranks.push_back(position);
        else
            ranks.push_back(ranks.back());
    }
    return ranks;
}

// The mark and the rank text exclude each other. Without a rank the text is hidden and keeps its
// former content.
void ShowOwnRank(const engine::NodeRef& notInRanking, const engine::Ref<engine::Text>& rankText,
                 std::optional<int32_t> rank) {
    Utility::SetActive(notInRanking, !rank);
    if (engine::Text* text = rankText.Get()) {
        text->GetNode()->SetActive(rank.has_value());
        if (rank) text->text = std::to_string(*rank);
    }
}

}  // namespace

void LeaderBoardView::SetData(const std::any& param) {
    std::shared_ptr<LeaderBoardParam> board = UiViewParam::ParamAs<LeaderBoardParam>(param);
    // Without a LeaderBoardParam the model and the rewards button stay as they were.
    if (!board) return;
    ModelView().SetData(board->LeaderBoardId, board->RankType);
    const GdsLeaderBoard* record = Board(board->LeaderBoardId);
    // An unknown board, one without KingdomReward and one with an empty reward table all count as
    // having no milestones. The tests run in this order so that no null is followed.
    const bool milestones = record && record->KingdomReward && !record->KingdomReward->KingdomRewardDic.empty();
    if (engine::Button* rewards = LeaderBoardRewards.Get()) rewards->GetNode()->SetActive(milestones);
}

void LeaderBoardView::Refresh() {
    // The red point comes from the local user data, so it is set at once and does not wait for the
    // reply.
    SentCommand();
    RefreshRed(std::string(), std::string());
}

void LeaderBoardView::SentCommand() {
    // The cover goes up before the command runs; RefreshLeaderBoardItem takes it down.
    Utility::SetActive(WaitPandel, true);
    const LeaderBoardModelView& model = ModelView();
    std::make_shared<GetRankingInfoCommand>(Foundation::Utility::GetServerTimeStamp(),
                                            UserDataUpdateManager::UserDataInstance, model.RankType, model.Id)
        ->Execute();
}

// The parameters have the shape of the claim event and are not read: the count is for the board in
// the model, and 0 without a user.
void LeaderBoardView::RefreshRed(const std::string&, const std::string&) {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (RedPointButton* red = RedButton.Get()) red->Refresh(user ? user->GetRankingRedNum(ModelView().Id) : 0, false);
}

// Appends to _playerPairs, so the caller must have cleared it first.
void LeaderBoardView::ShowOwnPlayer(const RankingInfo& info) {
    Utility::SetActive(JoinAlliance, false);
    Utility::SetActive(MyRankingNode, true);
    Utility::SetActive(SelfFlagNode, false);
    Utility::SetActive(SelfAvatar, true);
    Utility::SetTextContent(SelfDataText, RankingRowTexts::StageScore(info.StageId, info.Score));
    if (const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance) {
        if (::PlayerAvatarUi* avatar = SelfPlayerAvatarUi.Get()) avatar->SetPlayerAvatarData(user->Avatar, user->Level);
        Utility::SetTextContent(SelfNameText, user->Nickname);
    }
    const std::vector<int32_t> ranks =
        Ranks(info.PlayerRankList, [](const auto& a, const auto& b) { return a.Score == b.Score; });
    // The own rank is found by score and not by player id. With scores 90, 90, 80 and an own score
    // of 90 both matches carry rank 1, so it makes no difference that the last match wins.
    std::optional<int32_t> own;
    for (size_t i = 0; i < info.PlayerRankList.size(); ++i) {
        _playerPairs.emplace_back(info.PlayerRankList[i].PlayerId, ranks[i]);
        if (info.PlayerRankList[i].Score == info.Score) own = ranks[i];
    }
    // A Ranking of -1 overrides a matching score. A score that no listed entry has leaves own
    // empty, which shows the NotInRanking mark as well.
    ShowOwnRank(NotInRanking, SelfRankText, info.Ranking == -1 ? std::nullopt : own);
    if (engine::Text* cost = TitanCostTimeText.Get()) cost->GetNode()->SetActive(false);
    _listType = LeaderBoardType::Player;
}

void LeaderBoardView::ShowOwnAlliance(const RankingInfo& info) {
    Utility::SetActive(SelfAvatar, false);
    Utility::SetActive(SelfFlagNode, true);
    // Alliances tie only when score, titan level and use time all agree: two leaders with the same
    // score and level but use times 30 and 40 get ranks 1 and 2.
    const std::vector<int32_t> ranks = Ranks(info.AllianceRankList, [](const auto& a, const auto& b) {
        return a.Score == b.Score && a.TitanLevel == b.TitanLevel && a.UseTime == b.UseTime;
    });
    std::optional<int32_t> own;
    for (size_t i = 0; i < info.AllianceRankList.size(); ++i) {
        const LeaderBoardAllianceBriefInfo& entry = info.AllianceRankList[i];
        _alliancePairs.emplace_back(entry.AllianceId, ranks[i]);
        // The own alliance is matched by id, unlike the player case, so a tie with another
        // alliance plays no part in finding it.
        if (info.SelfAlliance && entry.AllianceId == info.SelfAlliance->AllianceId) own = ranks[i];
    }
    // A null SelfAlliance swaps the own row for the JoinAlliance node; the pairs are filled either
    // way, so the ranking can still be browsed.
    if (const std::shared_ptr<LeaderBoardAllianceBriefInfo>& self = info.SelfAlliance) {
        Utility::SetActive(JoinAlliance, false);
        ShowOwnRank(NotInRanking, SelfRankText, info.AllianceRanking == -1 ? std::nullopt : own);
        Utility::SetActive(MyRankingNode, true);
        // From titan level 1 up the text is built from score and level; otherwise the
        // AllianceScore text of the reply is shown as it came.
        Utility::SetTextContent(SelfDataText, self->TitanLevel > 0
                                                  ? RankingRowTexts::AllianceScore(self->Score, self->TitanLevel)
                                                  : info.AllianceScore);
        RankingRowTexts::SetCostTime(TitanCostTimeText, self->UseTime);
        RankingRowTexts::SetAllianceSprites(SelfFlag, SelfIcon, self->Flag, self->Icon, this);
        Utility::SetTextContent(SelfNameText, self->Name);
    } else {
        Utility::SetActive(MyRankingNode, false);
        Utility::SetActive(JoinAlliance, true);
    }
    _listType = LeaderBoardType::Alliance;
}

void LeaderBoardView::RefreshLeaderBoardItem(const std::shared_ptr<RankingInfo>& info) {
    if (const GdsLeaderBoard* board = Board(ModelView().Id)) {
        Utility::SetTextContent(MaxShowNum, I18N::GetString(MaxShowKey, {board->MaxShowNum}));
        Utility::SetTextContent(TitleText, I18N::GetString(board->DisplayName));
    }
    // Both lists are cleared although one is filled, since the fill methods append and the other
    // kind may have been shown before.
    _playerPairs.clear();
    _alliancePairs.clear();
    // The player list wins if both hold entries. If neither does, or info is null, _listType keeps
    // the value of an earlier reply and the list is refreshed with a count of 0.
    if (info && !info->PlayerRankList.empty())
        ShowOwnPlayer(*info);
    else if (info && !info->AllianceRankList.empty())
        ShowOwnAlliance(*info);
    // Lowered ahead of the early return below, so the cover also goes when there is nothing to
    // list.
    Utility::SetActive(WaitPandel, false);
    engine::LoopListView* list = LoopListView2.Get();
    if (!list || _listType == LeaderBoardType::None) return;
    // The list keeps the factory of its first refresh: one that asks the list type each time.
    const size_t count = _listType == LeaderBoardType::Player ? _playerPairs.size() : _alliancePairs.size();
    // The factory outlives this call, so it holds a Ref instead of a raw this and gives no node
    // once the Ref yields no screen.
    Utility::LoopListRefresh(
        *list,
        [ref = engine::Ref<LeaderBoardView>(this)](engine::LoopListView& view, int index) -> engine::Node* {
            LeaderBoardView* screen = ref.Get();
            if (!screen) return nullptr;
            return screen->_listType == LeaderBoardType::Player ? screen->OnGetGridItem(view, index)
                                                                : screen->OnGetAllianceGridItem(view, index);
        },
        static_cast<int32_t>(count), false);
}

engine::Node* LeaderBoardView::OnGetGridItem(engine::LoopListView& list, int index) {
    // The pairs may have been replaced since the list last asked, so the index is checked on each
    // call and gives null when out of range.
    if (index < 0 || static_cast<size_t>(index) >= _playerPairs.size()) return nullptr;
    engine::Node* item = list.NewListViewItem(ItemTemplate);
    // A node without the card component is still returned, just not filled.
    if (LeaderBoardItemCardView* card = item ? item->GetComponent<LeaderBoardItemCardView>() : nullptr)
        card->SetPlayerData(_playerPairs[static_cast<size_t>(index)]);
    return item;
}

engine::Node* LeaderBoardView::OnGetAllianceGridItem(engine::LoopListView& list, int index) {
    // Same contract as OnGetGridItem, but on _alliancePairs.
    if (index < 0 || static_cast<size_t>(index) >= _alliancePairs.size()) return nullptr;
    engine::Node* item = list.NewListViewItem(ItemTemplate);
    if (LeaderBoardItemCardView* card = item ? item->GetComponent<LeaderBoardItemCardView>() : nullptr)
        card->SetAllianceData(_alliancePairs[static_cast<size_t>(index)]);
    return item;
}

void LeaderBoardView::LeaderBoardRewardsClick() {
    ViewHelper::ShowLeaderBoardRewardView(ModelView().RankType, ModelView().Id);
}

void LeaderBoardView::OpenAllianceClick() {
    StartupHooks::PlayNormalButtonClick();
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const GdsSetting* setting = GdsManager::GdsSetting();
    // A missing setting or unlock cost means there is no lock. A missing user is treated as
    // locked, which also lets the code below read user without a test.
    const Cost* unlock = setting && setting->Alliance ? setting->Alliance->UnLockCost.get() : nullptr;
    if (!user || (unlock && unlock->Check(user.get(), nullptr) != 0)) {
        ViewHelper::ShowCommonDialogue(I18N::GetString("ui_alliance"), I18N::GetString("ui_alliance_locked_info"),
                                       I18N::GetString("common_dialogue_button"), std::nullopt, false);
        return;
    }
    // An empty AllianceId means no membership, and leads to the create screen instead of the
    // members page.
    if (!user->AllianceId.empty())
        ViewHelper::ShowAllianceView(AllianceEnum::ShowAllianceViewType::ShowView, AllianceViewPageType::MembersPanel);
    else if (UiManager* manager = UiManager::Instance())
        manager->ShowUi(AllianceCreateViewName);
}

void LeaderBoardView::BeforeBaseOnEnable() {
    // The handlers capture this, so the subscriptions must be reset in BeforeBaseOnDisable before
    // the view goes away.
    _infoReply = ViewRespondListener::GetRankingInfoSuccess.Subscribe(
        [this](const std::shared_ptr<RankingInfo>& info) { RefreshLeaderBoardItem(info); });
    _claimReply = ViewRespondListener::GetCollectRankingRewardSuccess.Subscribe(
        [this](const std::string& id, const std::string& index) { RefreshRed(id, index); });
    // A token of 0 means no listener is attached. The test keeps a repeated enable from adding a
    // second one, which would run the click twice.
    if (_rewardsClick == 0)
        _rewardsClick = Utility::AddButtonClickListener(LeaderBoardRewards, [this] { LeaderBoardRewardsClick(); });
    if (_allianceClick == 0)
        _allianceClick = Utility::AddButtonClickListener(OpenAlliance, [this] { OpenAllianceClick(); });
}

void LeaderBoardView::BeforeBaseOnDisable() {
    _infoReply.Reset();
    _claimReply.Reset();
    Utility::RemoveButtonClickListener(LeaderBoardRewards, _rewardsClick);
    Utility::RemoveButtonClickListener(OpenAlliance, _allianceClick);
    // Back to 0, or the next enable would take the listeners for still attached and leave the
    // buttons dead.
    _rewardsClick = 0;
    _allianceClick = 0;
}

void LeaderBoardView::Register() {
    using engine::AddField;
    using V = LeaderBoardView;
    // To the compiler the names below are plain text: renaming a member does not change its
    // string, so both have to be kept in step by hand.
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "LeaderBoardRewards", &V::LeaderBoardRewards);
    AddField(type, "WaitPandel", &V::WaitPandel);
    AddField(type, "TitleText", &V::TitleText);
    AddField(type, "RedButton", &V::RedButton);
    AddField(type, "MaxShowNum", &V::MaxShowNum);
    AddField(type, "MyRankingNode", &V::MyRankingNode);
    AddField(type, "SelfRankText", &V::SelfRankText);
    AddField(type, "NotInRanking", &V::NotInRanking);
    AddField(type, "SelfDataText", &V::SelfDataText);
    AddField(type, "SelfNameText", &V::SelfNameText);
    AddField(type, "SelfAvatar", &V::SelfAvatar);
    AddField(type, "SelfPlayerAvatarUi", &V::SelfPlayerAvatarUi);
    AddField(type, "SelfFlagNode", &V::SelfFlagNode);
    AddField(type, "SelfFlag", &V::SelfFlag);
    AddField(type, "SelfIcon", &V::SelfIcon);
    AddField(type, "TitanCostTimeText", &V::TitanCostTimeText);
    AddField(type, "JoinAlliance", &V::JoinAlliance);
    AddField(type, "OpenAlliance", &V::OpenAlliance);
    AddField(type, "LoopListView2", &V::LoopListView2);
}
