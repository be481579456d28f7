/*
 * Drives the rankings overview, with its page tabs, sub-page tabs and list of boards. Opening the
 * screen or choosing a tab sets the model's page state and goes through ChangeType, which derives
 * the rank type, shows the wait panel and sends the list request. The list success event then
 * leads to GetRankingList, which reads the boards from RankingData, pairs each with the rank type
 * and fills the rows once their template is there, after which the wait panel goes. The rank type
 * in the model links the two halves: it selects what is requested and which store is read.
 */
#include "features/ranking/RankingView.h"

#include <algorithm>
#include <memory>

#include "features/ranking/RankingCommands.h"
#include "features/ranking/RankingData.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "foundation/ui/RedPointButton.h"
#include "gamedata/records/arena/GdsLeaderBoard.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "ui/respond/ViewRespondListener.h"

using PlinthUtils::Utility;
using Page = RankingModelView::PageType;
using SubPage = RankingModelView::SubPageType;

namespace {

void ShowRed(const engine::Ref<RedPointButton>& button, int32_t count) {
    if (RedPointButton* red = button.Get()) red->Refresh(count, false);
}

}  // namespace

void RankingView::SetData(const std::any&) {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // The world tab is hidden only when its function is listed as not started. A missing key, or
    // no player state, leaves the tab as it is. The size check has to come first because the tab
    // is the second button.
    if (user && user->FunctionStarted && PageSignButtons.size() > 1)
        if (const bool* started = user->FunctionStarted->get(WorldFunctionKey); started && !*started)
            if (engine::Button* world = PageSignButtons[1].Get()) world->GetNode()->SetActive(false);
    // Forced, so the change is announced even though a new model already stands on these values.
    // Both are set before ChangeType, which reads them.
    ModelView().SetCurrentPageType(Page::Local, true);
    ModelView().SetCurrentSubPageType(SubPage::Players, true);
    ChangeType();
}

void RankingView::SelectPage(int32_t index) {
    // The index is the button's position in PageSignButtons and is cast straight to the page, so
    // the buttons must stand in the enum's order: 0 is Local, 1 is Global.
    ModelView().SetCurrentPageType(static_cast<Page>(index));
    ChangeType();
}

// The page stays as chosen, so going from world players to alliances asks for the world alliances.
void RankingView::SelectSubPage(int32_t index) {
    ModelView().SetCurrentSubPageType(static_cast<SubPage>(index));
    ChangeType();
}

void RankingView::ChangeType() {
    RankingModelView& model = ModelView();
    // Has to run before the command is built, because it stores the rank type that the command
    // takes from the model.
    GetRankType(model.CurrentPageType(), model.CurrentSubPageType());
    Utility::SetActive(WaitPanel, true);
    std::make_shared<GetRankingListCommand>(Foundation::Utility::GetServerTimeStamp(),
                                            UserDataUpdateManager::UserDataInstance, model.RankType)
        ->Execute();
}

// Besides choosing the rank type it writes it to the model and updates the sub-page tabs' red
// points. Those two buttons serve both pages, so their counts change with the page: Global with
// Alliance shows the world counts and stores AllianceWorld.
void RankingView::GetRankType(Page page, SubPage subPage) {
    RankingModelView& model = ModelView();
    const bool alliance = subPage == SubPage::Alliance;
    if (page == Page::Global) {
        ShowRed(TopPlayerRed, model.GlobalPlayerRed);
        ShowRed(TopAllianceRed, model.GlobalAllianceRed);
        model.RankType = alliance ? RankType::AllianceWorld : RankType::PlayerWorld;
    } else {
        ShowRed(TopAllianceRed, model.KingDomAllianceRed);
        ShowRed(TopPlayerRed, model.KingDomPlayerRed);
        model.RankType = alliance ? RankType::AllianceRanking : RankType::PlayerRanking;
    }
}

// Page tabs carry the totals of their whole page, while the sub-page counts depend on the current
// page and are left to GetRankType, which also stores the rank type again.
void RankingView::Refresh() {
    RankingModelView& model = ModelView();
    Utility::ButtonApplyToggle(PageSignButtons, static_cast<int32_t>(model.CurrentPageType()), NormalColor, SelectColor,
                               true);
    Utility::ButtonApplyToggle(SubPageSignButtons, static_cast<int32_t>(model.CurrentSubPageType()), NormalColor,
                               SelectColor, true);
    ShowRed(KingdomRed, model.KingdomRed);
    ShowRed(GlobalRed, model.GlobalRed);
    GetRankType(model.CurrentPageType(), model.CurrentSubPageType());
}

void RankingView::GetRankingList() {
    const RankType rankType = ModelView().RankType;
    const bool players = Ranking::IsPlayerKind(rankType);
    // Both lists are emptied though only one is refilled, so no pairs of the other kind remain
    // after a switch.
    _playerPairs.clear();
    _alliancePairs.clear();
    std::vector<RankingListItemView::Pair>& pairs = players ? _playerPairs : _alliancePairs;
    // Rows follow the order of the reply's list, not that of the design table. Of the ids A, B and
    // C, with B unknown to the table, A and C get a row.
    for (const std::string& id : players ? RankingData::PlayerList : RankingData::AllianceList) {
        if (!OptionalRecord(GdsManager::IdLeaderBoardDictionary, id)) continue;
        // A listed board without a leader in the reply has nothing to show.
        const bool led =
            players ? RankingData::RankingPlayerShowDic.contains(id) : RankingData::RankingAllianceShowDic.contains(id);
        if (!led) {
            engine::Log::Warning("RankingView: the board \"" + id + "\" is listed without a leader; no row");
            continue;
        }
        pairs.emplace_back(id, rankType);
    }
    // The template may arrive after the screen is gone, so the callback holds an engine reference
    // and checks it instead of using this directly. The kind is captured by value and stays that
    // of this call.
    RankingListItemView::TemplateAsync([ref = engine::Ref<RankingView>(this), players](const engine::Template* row) {
        RankingView* view = ref.Get();
        engine::Node* parent = view ? view->MembersContent.Get() : nullptr;
        if (!view || !row || !parent) return;
        auto fill = [players](RankingListItemView* item, const RankingListItemView::Pair& pair) {
            if (players)
                item->SetPlayerData(pair);
            else
                item->SetAllianceData(pair);
        };
        // The pairs are passed by address from the view's members, so they outlast GetRankingList
        // itself, which may have returned by now. The last function makes a further row under the
        // content node and gives null when no copy can be made.
        RefreshItemList<RankingListItemView, RankingListItemView::Pair>(
            view->_rows, players ? &view->_playerPairs : &view->_alliancePairs, nullptr, fill, parent,
            [row, parent]() -> RankingListItemView* {
                engine::Node* copy = parent->GetEngine()->Instantiate(*row, parent);
                return copy ? copy->GetComponent<RankingListItemView>() : nullptr;
            });
        Utility::SetActive(view->WaitPanel, false);
    });
}

// Subscribes to the list reply and to every tab button. Each click token is kept with its button,
// as removing a listener takes both.
void RankingView::BeforeBaseOnEnable() {
    _listReply = ViewRespondListener::GetRankingListSuccessEvent.Subscribe([this] { GetRankingList(); });
    for (size_t i = 0; i < PageSignButtons.size(); ++i)
        _clicks.emplace_back(PageSignButtons[i], Utility::AddButtonClickListener(PageSignButtons[i], [this, i] {
                                 SelectPage(static_cast<int32_t>(i));
                             }));
    for (size_t i = 0; i < SubPageSignButtons.size(); ++i)
        _clicks.emplace_back(SubPageSignButtons[i], Utility::AddButtonClickListener(SubPageSignButtons[i], [this, i] {
                                 SelectSubPage(static_cast<int32_t>(i));
                             }));
}

// Undoes the subscriptions of BeforeBaseOnEnable. Clearing the tokens matters, since the next
// enable appends new ones to the same list.
void RankingView::BeforeBaseOnDisable() {
    _listReply.Reset();
    for (auto& [button, token] : _clicks) Utility::RemoveButtonClickListener(button, token);
    _clicks.clear();
}

void RankingView::Register() {
    using engine::AddField;
    using V = RankingView;
    // The screen is registered under its name, and the fields below are then added to that type.
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "NormalColor", &V::NormalColor);
    AddField(type, "SelectColor", &V::SelectColor);
    AddField(type, "PageSignButtons", &V::PageSignButtons);
    AddField(type, "SubPageSignButtons", &V::SubPageSignButtons);
    AddField(type, "MembersContent", &V::MembersContent);
    AddField(type, "WaitPanel", &V::WaitPanel);
    AddField(type, "KingdomRed", &V::KingdomRed);
    AddField(type, "GlobalRed", &V::GlobalRed);
    AddField(type, "TopPlayerRed", &V::TopPlayerRed);
    AddField(type, "TopAllianceRed", &V::TopAllianceRed);
}
