/*
 * Asks the server who first reached each milestone of a board and builds one reward card per
 * milestone from the reply. SetData sends the request, stores the board in the model and raises
 * the wait panel. The reply event then calls RefreshRewardListItem, which joins the sorted
 * milestone indexes with the achievers and fills the cards once their template is available. The
 * subscription made in BeforeBaseOnEnable must be in place when the reply arrives, or the list
 * stays unfilled.
 */
#include "features/ranking/LeaderBoardRewardsPopupView.h"

#include <algorithm>

#include "features/ranking/RankingCommands.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "gamedata/records/arena/GdsLeaderBoard.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/RankingInfo.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "ui/respond/ViewRespondListener.h"

using PlinthUtils::Utility;

void LeaderBoardRewardsPopupModelView::UpdateInternalData() {
    // Reset first, so an unknown board or one without rewards leaves an empty list instead of the
    // previous board's.
    RewardIndexList.clear();
    RewardNum = 0;
    const GdsLeaderBoard* board = OptionalRecord(GdsManager::IdLeaderBoardDictionary, Id);
    if (!board || !board->KingdomReward) return;
    const auto& rewards = board->KingdomReward->KingdomRewardDic;
    RewardNum = static_cast<int32_t>(rewards.size());
    for (const auto& [index, reward] : rewards) RewardIndexList.push_back(index);
    // If indexes a, b and c have orders 2, 1 and 2, the result is b, a, c: the stable sort keeps a
    // before c.
    std::stable_sort(RewardIndexList.begin(), RewardIndexList.end(),
                     [&rewards](const auto& a, const auto& b) { return rewards.at(a).Order < rewards.at(b).Order; });
}

void LeaderBoardRewardsPopupModelView::Deactivate() {
    // The empty id makes DataReady false until the next SetData.
    Id.clear();
    ModelViewBase::Deactivate();
}

void LeaderBoardRewardsPopupView::SetData(const std::any& param) {
    std::shared_ptr<RewardPopupLeaderBoardParam> board = UiViewParam::ParamAs<RewardPopupLeaderBoardParam>(param);
    // Without a board param nothing is requested and the model keeps its state.
    if (!board) return;
    std::make_shared<GetRankRewardListCommand>(Foundation::Utility::GetServerTimeStamp(),
                                               UserDataUpdateManager::UserDataInstance, board->RankType,
                                               board->LeaderBoardId)
        ->Execute();
    ModelView().SetData(board->LeaderBoardId, board->RankType);
    // Stays up until the callback in RefreshRewardListItem has filled the cards.
    Utility::SetActive(WaitPanel, true);
    const GdsLeaderBoard* record = OptionalRecord(GdsManager::IdLeaderBoardDictionary, board->LeaderBoardId);
    Utility::SetTextContent(TitleText, record ? I18N::GetString(record->DisplayName) : std::string());
}

void LeaderBoardRewardsPopupView::RefreshRewardListItem(const std::shared_ptr<RankingInfo>& info) {
    LeaderBoardRewardsPopupModelView& model = ModelView();
    // The model is current when the reply comes, whatever frame its change would have been drawn in.
    model.UpdateInternalData();
    _playerCards.clear();
    _allianceCards.clear();
    // A null reply counts as an alliance board without entries, so each milestone still gets a
    // card, shown as reached by nobody.
    const bool players = info && info->IsPlayer;
    // Keeps the loop within the indexes that exist; the inner max stops a negative RewardNum from
    // turning into a huge size_t.
    const size_t count = std::min(model.RewardIndexList.size(), static_cast<size_t>(std::max(model.RewardNum, 0)));
    for (size_t i = 0; i < count; ++i) {
        const std::string& index = model.RewardIndexList[i];
        if (players) {
            // The reply is keyed by milestone index. A miss becomes an empty achiever, not a
            // skipped card.
            const LeaderBoardPlayerBriefInfo* entry = info->PlayerRankDic.get(index);
            _playerCards.emplace_back(entry ? std::optional(*entry) : std::nullopt, model.RankType, model.Id, index);
        } else {
            const LeaderBoardAllianceBriefInfo* entry = info ? info->AllianceRankDic.get(index) : nullptr;
            _allianceCards.emplace_back(entry ? std::optional(*entry) : std::nullopt, model.RankType, model.Id, index);
        }
    }
    // The template may arrive after the pop-up is gone, so the callback holds an engine reference
    // and checks it instead of capturing this.
    LeaderBoardRewardsItemCardView::TemplateAsync(
        [ref = engine::Ref<LeaderBoardRewardsPopupView>(this), players](const engine::Template* card) {
            LeaderBoardRewardsPopupView* view = ref.Get();
            engine::Node* parent = view ? view->MembersContent.Get() : nullptr;
            if (!view || !card || !parent) return;
            // Creates a card under the list's parent; the result is null if the copy fails or
            // lacks the card component.
            auto make = [card, parent]() -> LeaderBoardRewardsItemCardView* {
                engine::Node* copy = parent->GetEngine()->Instantiate(*card, parent);
                return copy ? copy->GetComponent<LeaderBoardRewardsItemCardView>() : nullptr;
            };
            // Both branches pass the same _cards, which works because one card class draws both
            // kinds through its two setters.
            if (players)
                RefreshItemList<LeaderBoardRewardsItemCardView, Card<LeaderBoardPlayerBriefInfo>>(
                    view->_cards, &view->_playerCards, nullptr,
                    [](LeaderBoardRewardsItemCardView* item, const Card<LeaderBoardPlayerBriefInfo>& c) {
                        // The tuple holds achiever, rank type, board id and milestone index. The
                        // last two are both strings, so swapping them would still compile.
                        item->SetPlayerData(std::get<0>(c), std::get<1>(c), std::get<2>(c), std::get<3>(c));
                    },
                    parent, make);
            else
                RefreshItemList<LeaderBoardRewardsItemCardView, Card<LeaderBoardAllianceBriefInfo>>(
                    view->_cards, &view->_allianceCards, nullptr,
                    [](LeaderBoardRewardsItemCardView* item, const Card<LeaderBoardAllianceBriefInfo>& c) {
                        item->SetAllianceData(std::get<0>(c), std::get<1>(c), std::get<2>(c), std::get<3>(c));
                    },
                    parent, make);
            Utility::SetActive(view->WaitPanel, false);
        });
}

void LeaderBoardRewardsPopupView::BeforeBaseOnEnable() {
    // The subscription lasts until BeforeBaseOnDisable, so a reply that comes after the pop-up is
    // disabled does not touch it.
    _reply = ViewRespondListener::GetRankRewardListSuccess.Subscribe(
        [this](const std::shared_ptr<RankingInfo>& info) { RefreshRewardListItem(info); });
}

void LeaderBoardRewardsPopupView::BeforeBaseOnDisable() { _reply.Reset(); }

void LeaderBoardRewardsPopupView::Register() {
    using engine::AddField;
    using V = LeaderBoardRewardsPopupView;
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "WaitPanel", &V::WaitPanel);
    AddField(type, "TitleText", &V::TitleText);
    AddField(type, "MembersContent", &V::MembersContent);
}
