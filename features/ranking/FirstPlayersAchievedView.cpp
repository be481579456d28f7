/*
 * Asks the server for the achievers of one milestone when the view gets its parameter, then shows
 * the reply as a row of slots. The view passes the board id and milestone index to its model,
 * which looks up the slot count in the static board record. The reply arrives through a
 * subscription held only while the view is enabled, and is turned into a list with one entry per
 * slot, empty where there is no achiever. Item nodes are filled from that list once their template
 * is handed over, and the wait panel shown at the request is then hidden.
 */
#include "features/ranking/FirstPlayersAchievedView.h"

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
#include "ui/params/LeaderBoardParams.h"
#include "ui/respond/ViewRespondListener.h"

using PlinthUtils::Utility;

void FirstPlayersAchievedModelView::UpdateInternalData() {
    // Zeroed first, so an unknown board, a board without rewards or an unknown index gives no
    // slots instead of the count of an earlier milestone.
    MaxShowPlayer = 0;
    const GdsLeaderBoard* board = OptionalRecord(GdsManager::IdLeaderBoardDictionary, FirstPlayersAchievedId);
    if (const KingdomReward* milestone =
            board && board->KingdomReward ? board->KingdomReward->KingdomRewardDic.get(Index) : nullptr)
        MaxShowPlayer = milestone->MaxShowPlayer;
}

void FirstPlayersAchievedModelView::Deactivate() {
    // An empty id makes DataReady false until the next SetData; Index and MaxShowPlayer keep their
    // values.
    FirstPlayersAchievedId.clear();
    ModelViewBase::Deactivate();
}

void FirstPlayersAchievedView::SetData(const std::any& param) {
    std::shared_ptr<FirstPlayersAchieveParam> milestone = UiViewParam::ParamAs<FirstPlayersAchieveParam>(param);
    // With a parameter of another type nothing is requested and the model keeps its state.
    if (!milestone) return;
    std::make_shared<ShowCompleteCommand>(Foundation::Utility::GetServerTimeStamp(),
                                          UserDataUpdateManager::UserDataInstance, milestone->RankType,
                                          milestone->LeaderBoardId, milestone->Index)
        ->Execute();
    Utility::SetActive(WaitPanel, true);
    ModelView().SetData(milestone->LeaderBoardId, milestone->Index);
}

void FirstPlayersAchievedView::Refresh() {
    // The number in the title is the milestone's slot count, not how many have achieved it.
    Utility::SetTextContent(TitleText, I18N::GetString(TitleKey, {ModelView().MaxShowPlayer}));
}

void FirstPlayersAchievedView::RefreshLeaderBoardTopItem(const std::shared_ptr<RankingInfo>& info) {
    FirstPlayersAchievedModelView& model = ModelView();
    // The loop below needs the slot count for the current id and index, so it is worked out again
    // here.
    model.UpdateInternalData();
    _players.clear();
    _alliances.clear();
    // A null reply counts as an alliance one and yields only empty slots.
    const bool players = info && info->IsPlayer;
    // The slot count sets the length, not the reply: with 3 slots and 2 achievers the third entry
    // is nullopt, and with 5 achievers the last two are left out.
    for (int32_t i = 0; i < model.MaxShowPlayer; ++i) {
        const auto at = static_cast<size_t>(i);
        if (players)
            _players.push_back(at < info->PlayerRankList.size() ? std::optional(info->PlayerRankList[at])
                                                                : std::nullopt);
        else
            _alliances.push_back(info && at < info->AllianceRankList.size() ? std::optional(info->AllianceRankList[at])
                                                                            : std::nullopt);
    }
    LeaderBoardRewardsTopItemView::TemplateAsync(
        [ref = engine::Ref<FirstPlayersAchievedView>(this), players](const engine::Template* entry) {
            // The callback may run after the view is gone, so it goes through the Ref and not a
            // captured this.
            FirstPlayersAchievedView* view = ref.Get();
            engine::Node* parent = view ? view->MembersContent.Get() : nullptr;
            if (!view || !entry || !parent) return;
            auto make = [entry, parent]() -> LeaderBoardRewardsTopItemView* {
                engine::Node* copy = parent->GetEngine()->Instantiate(*entry, parent);
                return copy ? copy->GetComponent<LeaderBoardRewardsTopItemView>() : nullptr;
            };
            if (players)
                RefreshItemList<LeaderBoardRewardsTopItemView, std::optional<LeaderBoardPlayerBriefInfo>>(
                    view->_items, &view->_players, nullptr,
                    [](LeaderBoardRewardsTopItemView* item, const std::optional<LeaderBoardPlayerBriefInfo>& e) {
                        item->SetPlayerData(e);
                    },
                    parent, make);
            else
                RefreshItemList<LeaderBoardRewardsTopItemView, std::optional<LeaderBoardAllianceBriefInfo>>(
                    view->_items, &view->_alliances, nullptr,
                    [](LeaderBoardRewardsTopItemView* item, const std::optional<LeaderBoardAllianceBriefInfo>& e) {
                        item->SetAllianceData(e);
                    },
                    parent, make);
            Utility::SetActive(view->WaitPanel, false);
        });
}

void FirstPlayersAchievedView::AfterBaseOnEnable() {
    // The handler captures a bare this, so the subscription must not outlive the view;
    // AfterBaseOnDisable drops it.
    _reply = ViewRespondListener::GetShowCompleteSuccess.Subscribe(
        [this](const std::shared_ptr<RankingInfo>& info) { RefreshLeaderBoardTopItem(info); });
}

void FirstPlayersAchievedView::AfterBaseOnDisable() { _reply.Reset(); }

void FirstPlayersAchievedView::Register() {
    using engine::AddField;
    using V = FirstPlayersAchievedView;
    // ViewPath and ViewLayer look the view up under this same Name.
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "TitleText", &V::TitleText);
    AddField(type, "MembersContent", &V::MembersContent);
    AddField(type, "WaitPanel", &V::WaitPanel);
}
