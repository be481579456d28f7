/*
 * Keeps a vector of messages and redraws a recycling list from it, so edits to the vector are
 * followed by SetCount, or by refilling the one row that changed. Init has to run first: it stores
 * the callback that asks for older messages and caches the content node that the scroll checks
 * read. After that, end-of-frame polling turns drags into calls on the loading row, which comes
 * back through GetMoreMessage, and the page that arrives enters through
 * OnDataSourceRefreshFinished. List rows are offset by one from vector positions, because row 0 is
 * the loading row.
 */
#include "features/alliance/chat/ChatViewQiv.h"

#include <algorithm>

#include "features/alliance/chat/ChatMessageItems.h"
#include "features/alliance/chat/ChatShareCards.h"
#include "features/alliance/chat/LoadingMessageItem.h"
#include "foundation/PlinthUtils.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/LoopListView.h"
#include "platform/engine/ui/ScrollRect.h"
#include "player/UserData.h"

using PlinthUtils::Utility;

namespace {

// Without a loaded player no message counts as own, so the templates for other players' messages
// are chosen.
bool IsOwnChat(const ChatInfo& chatInfo) {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    return user && chatInfo.PlayerId == user->Id;
}

void SetWidth(engine::Node* node, float width) {
    if (node) node->Rect().SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
}

void ShowQivButton(const engine::Ref<engine::Button>& button, bool show) {
    if (engine::Button* b = button.Get()) b->GetNode()->SetActive(show);
}

}  // namespace

// If the list is missing, the messages and the callback are still stored but nothing is laid out.
void ChatViewQiv::Init(ChatList chatInfos, std::function<void()> getMoreMessage) {
    _dataSource = std::move(chatInfos);
    _getMoreMessage = std::move(getMoreMessage);
    engine::LoopListView* list = ListView.Get();
    if (!list) return;
    const float width = Viewport ? Viewport->Rect().GetRect().width : list->GetNode()->Rect().GetRect().width;
    SetWidth(ContentRect.Get(), width);
    // The templates get their width before SetCount asks for rows, since rows are requested from
    // the list by template name.
    for (const auto& item : list->itemTemplates) SetWidth(item.Get(), width);
    SetCount();
    if (engine::ScrollRect* scroll = list->GetNode()->GetComponent<engine::ScrollRect>()) _content = scroll->content;
    ToBottom();
}

// Has to follow any change in the number of messages, because the list asks for rows by the count
// given here. Five messages make 7 rows: 0 is the loading row, 1 to 5 the messages and 6 the
// spacer.
void ChatViewQiv::SetCount() {
    if (engine::LoopListView* list = ListView.Get())
        Utility::LoopListRefresh(
            *list, [this](engine::LoopListView& view, int index) { return OnGetItemByIndex(view, index); },
            static_cast<int32_t>(_dataSource.size()) + 2);
}

// The button is hidden here directly because CheckBottomButtonShow runs only during a drag and
// would not notice a jump made by code.
void ChatViewQiv::ToBottom() {
    ShowQivButton(ToBottomButton, false);
    if (engine::LoopListView* list = ListView.Get())
        list->MovePanelToItemIndex(static_cast<int>(_dataSource.size()) + 1, 0);
}

// Maps a row to its content. With 5 messages, row 3 shows _dataSource[2], row 6 the spacer, and
// row 7 or a negative row gives null. A null entry or a message without a template gives null too.
engine::Node* ChatViewQiv::OnGetItemByIndex(engine::LoopListView& listView, int index) {
    const int count = static_cast<int>(_dataSource.size());
    if (index < 0 || index > count + 1) return nullptr;
    if (index == count + 1) return listView.NewListViewItem(EmptyItemName);
    if (index == 0) {
        // The loading row keeps its pull state across refills.
        if (LoadingMessageItem* kept = _loadingMessageItem.Get()) {
            kept->GetNode()->SetActive(true);
            return kept->GetNode();
        }
        engine::Node* row = listView.NewListViewItem(LoadingItemName);
        LoadingMessageItem* item = row ? row->GetComponent<LoadingMessageItem>() : nullptr;
        if (item) {
            _loadingMessageItem = item;
            // Hands the row its list, which it needs to ask for a new layout when its height
            // changes, and sizes it for its current state.
            item->SetData(&listView);
        }
        return row;
    }
    const std::shared_ptr<ChatInfo>& chatInfo = _dataSource[static_cast<size_t>(index - 1)];
    const std::string name = chatInfo ? GetMessageType(*chatInfo) : std::string();
    if (name.empty()) return nullptr;
    engine::Node* row = listView.NewListViewItem(name);
    InitMessageItem(row, chatInfo);
    return row;
}

// The names returned are the template names passed to NewListViewItem, so they must match the
// list's templates exactly.
std::string ChatViewQiv::GetMessageType(const ChatInfo& chatInfo) {
    const bool own = IsOwnChat(chatInfo);
    switch (chatInfo.ChatType()) {
        case GdsEnumMessageType::ChatMessage:
            return own ? "OwnMessageItem" : "PlayerMessageItem";
        case GdsEnumMessageType::SystemNotification:
            switch (chatInfo.SystemMessageType()) {
                case GdsEnumSystemMessageType::TitanAttackRanking:
                    return "TitanRankingMessageItem";
                case GdsEnumSystemMessageType::Null:
                    return {};
                default:
                    return "SystemMessageItem";
            }
        case GdsEnumMessageType::BroadCast:
            return "SystemMessageItem";
        case GdsEnumMessageType::Application:
            return "AllianceApplicationMessageItem";
        case GdsEnumMessageType::ChatRules:
            return "TipMessageItem";
        case GdsEnumMessageType::TeamShare:
            return own ? "MyShareTeamMessageItem" : "OtherPlayerShareTeamMessageItem";
        case GdsEnumMessageType::ShareBattleLog:
            // A share that carries no replay log gets no row, although the message stays in the
            // data and is still counted.
            if (!chatInfo.BattleReplayLog) return {};
            return own ? "MyShareBattleLogMessageItem" : "OtherShareBattleLogMessageItem";
        case GdsEnumMessageType::AllianceInvitationCard:
            return "AllianceInvitationMessageItem";
        case GdsEnumMessageType::ShareCard:
            return own ? "MyShareAwardMessageItem" : "OtherPlayerShareAwardMessageItem";
        case GdsEnumMessageType::TimeStamp:
            return "TimeStampMessageItem";
        default:
            return {};
    }
}

// Fills a new row and also refills a visible one after its message was replaced. Card rows are
// tried first; otherwise the first matching component takes the message, and a row with none of
// them is left as it is.
void ChatViewQiv::InitMessageItem(engine::Node* item, const std::shared_ptr<ChatInfo>& chatInfo) {
    if (!item || !chatInfo) return;
    if (InitChatCardItem(item, chatInfo)) return;
    if (auto* row = item->GetComponent<ChatMessageItem>())
        row->SetData(chatInfo);
    else if (auto* system = item->GetComponent<SystemMessageItem>())
        system->SetData(chatInfo);
    else if (auto* ranking = item->GetComponent<TitanRankingMessageItem>())
        ranking->SetData(chatInfo);
    else if (auto* stamp = item->GetComponent<ChatTimeStampItem>())
        stamp->SetData(chatInfo);
    else if (auto* rules = item->GetComponent<ChatRulesItem>())
        rules->SetData(chatInfo);
}

// Matches by Id and not by pointer, so a separate copy of a message removes the held one. Null
// entries on either side are skipped.
void ChatViewQiv::DeleteMessageItem(const ChatList& chatInfos) {
    std::erase_if(_dataSource, [&](const std::shared_ptr<ChatInfo>& held) {
        return held && std::any_of(chatInfos.begin(), chatInfos.end(),
                                   [&](const std::shared_ptr<ChatInfo>& gone) { return gone && gone->Id == held->Id; });
    });
    SetCount();
}

void ChatViewQiv::DeleteMessageItem(const std::shared_ptr<ChatInfo>& chatInfo) {
    DeleteMessageItem(ChatList{chatInfo});
}

// The Id decides between replacing and appending, so a message that arrives twice keeps its one
// row and its place.
void ChatViewQiv::SetMessageItem(const std::shared_ptr<ChatInfo>& chatInfo, bool isMy) {
    if (!chatInfo) return;
    const auto found = std::find_if(_dataSource.begin(), _dataSource.end(), [&](const std::shared_ptr<ChatInfo>& held) {
        return held && held->Id == chatInfo->Id;
    });
    if (found == _dataSource.end()) {
        _dataSource.push_back(chatInfo);
        SetCount();
        if (isMy) ToBottom();
        return;
    }
    *found = chatInfo;
    // The entry at position 4 is shown by row 5. A row that is not on screen needs no refill now,
    // as it reads the new entry from _dataSource when the list next asks for it.
    const int row = static_cast<int>(found - _dataSource.begin()) + 1;
    if (engine::LoopListView* list = ListView.Get())
        if (engine::Node* shown = list->ShownItemByIndex(row)) InitMessageItem(shown, chatInfo);
    if (ContentY() < ScrollRange() * ShowNewMessageTipArea) {
        ShowQivButton(NewMessageTipButton, true);
        // Stops the countdown of an earlier tip, which would otherwise hide this one before its
        // full second is over.
        _tipRoutine.Stop();
        _tipRoutine = StartRoutine(HideNewMessageTip());
    }
}

engine::Routine ChatViewQiv::HideNewMessageTip() {
    co_await engine::WaitForSeconds(1.0);
    ShowQivButton(NewMessageTipButton, false);
}

// The page must be oldest first and older than everything held, because it is put in front without
// sorting or a check for repeated ids.
void ChatViewQiv::OnDataSourceRefreshFinished(const ChatList* chatInfos) {
    const bool noMore = !chatInfos || chatInfos->empty();
    // Ends the loading state on both paths, before the early return for an empty page. The row
    // ignores this unless it is waiting for a load, so a first page shows no tip.
    if (LoadingMessageItem* tip = GetTipItem()) tip->LoadEnd(noMore);
    if (noMore) return;
    const int n = static_cast<int>(chatInfos->size());
    const bool wasEmpty = _dataSource.empty();
    ChatList merged = *chatInfos;
    merged.insert(merged.end(), _dataSource.begin(), _dataSource.end());
    _dataSource = std::move(merged);
    SetCount();
    // A first page opens at the newest message. For an older page the list is moved near the seam
    // instead, so the reader is not thrown to the bottom: 20 new messages move it to row 19.
    if (wasEmpty)
        ToBottom();
    else if (engine::LoopListView* list = ListView.Get())
        list->MovePanelToItemIndex(n - 1, 0);
}

// Resets the loading row as well, so an exhausted history in one channel does not block loading in
// the next. Two rows remain, the loading row and the spacer.
void ChatViewQiv::Hide() {
    if (LoadingMessageItem* tip = _loadingMessageItem.Get()) tip->Reset();
    ShowQivButton(ToBottomButton, false);
    ShowQivButton(NewMessageTipButton, false);
    _dataSource.clear();
    SetCount();
}

// Zero at the top of the list, growing towards the bottom and negative while the list is pulled
// past its top.
float ChatViewQiv::ContentY() const {
    const engine::Node* content = _content.Get();
    return content ? content->Rect().anchoredPosition.y : 0;
}

// The distance the content can scroll: 3000 of content in a view of 1000 gives 2000. It is
// negative when the content is shorter than the view, and 0 when the content or the list is
// missing.
float ChatViewQiv::ScrollRange() const {
    const engine::Node* content = _content.Get();
    const engine::LoopListView* list = ListView.Get();
    if (!content || !list) return 0;
    const engine::ScrollRect* scroll = list->GetNode()->GetComponent<engine::ScrollRect>();
    const float view = scroll ? scroll->ViewNode()->Rect().GetRect().height : list->GetNode()->Rect().GetRect().height;
    return content->Rect().GetRect().height - view;
}

// Needs at least two views of content and a position in the top quarter of the range. With content
// 3000 and view 1000 the range is 2000, so the button shows while the position is below 500.
void ChatViewQiv::CheckBottomButtonShow() {
    const engine::Node* content = _content.Get();
    if (!content) return;
    const float height = content->Rect().GetRect().height;
    const float view = height - ScrollRange();
    ShowQivButton(ToBottomButton, height >= 2 * view && ContentY() < ScrollRange() * ShowBottomTipArea);
}

// Falls back to the visible row 0 and remembers it; the result is null if that row is not shown
// and was never kept, so callers must check.
LoadingMessageItem* ChatViewQiv::GetTipItem() {
    if (LoadingMessageItem* kept = _loadingMessageItem.Get()) return kept;
    engine::LoopListView* list = ListView.Get();
    engine::Node* row = list ? list->ShownItemByIndex(0) : nullptr;
    LoadingMessageItem* item = row ? row->GetComponent<LoadingMessageItem>() : nullptr;
    if (item) _loadingMessageItem = item;
    return item;
}

void ChatViewQiv::RefreshKeyboardArea() {
    SetCount();
    ToBottom();
}

void ChatViewQiv::NewMessageTipButtonClick() {
    ShowQivButton(NewMessageTipButton, false);
    ToBottom();
}

void ChatViewQiv::GetMoreMessage() {
    if (_getMoreMessage) _getMoreMessage();
}

// The drag's end is found by comparing with the previous frame's _dragging, which is why that
// field is updated last and on every path.
void ChatViewQiv::OnEndOfFrame() {
    // The list's drag notices: each frame of a drag while rows are shown, then its end.
    engine::LoopListView* list = ListView.Get();
    engine::ScrollRect* scroll = list ? list->GetNode()->GetComponent<engine::ScrollRect>() : nullptr;
    const bool dragging = scroll && scroll->Dragging();
    const bool rows = list && !list->ShownItems().empty();
    if (dragging && rows) {
        CheckBottomButtonShow();
        if (LoadingMessageItem* tip = GetTipItem()) tip->OnDrag(ContentY());
    } else if (_dragging && !dragging && rows) {
        if (LoadingMessageItem* tip = GetTipItem()) tip->OnEndDrag(*this);
    }
    _dragging = dragging;
}

// A nonzero token means the listener is already attached, which keeps a second enable from adding
// it twice. OnDisable zeroes both tokens so that the next enable attaches them again.
void ChatViewQiv::OnEnable() {
    if (!_bottomToken) _bottomToken = Utility::AddButtonClickListener(ToBottomButton, [this] { ToBottom(); });
    if (!_tipToken)
        _tipToken = Utility::AddButtonClickListener(NewMessageTipButton, [this] { NewMessageTipButtonClick(); });
}

void ChatViewQiv::OnDisable() {
    Utility::RemoveButtonClickListener(ToBottomButton, _bottomToken);
    Utility::RemoveButtonClickListener(NewMessageTipButton, _tipToken);
    _bottomToken = _tipToken = 0;
    // A drag cut off by disabling must not be taken for a finished one after the next enable, as
    // that could start a load.
    _dragging = false;
}

// The early return makes repeated calls harmless. The end-of-frame phase given here is the one in
// which the drag polling runs.
void ChatViewQiv::RegisterType() {
    using T = ChatViewQiv;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find("ChatViewQiv")) return;
    auto& type = registry.Register<T>("ChatViewQiv", engine::PhaseEndOfFrame);
    engine::AddField(type, "Viewport", &T::Viewport);
    engine::AddField(type, "ContentRect", &T::ContentRect);
    engine::AddField(type, "ListView", &T::ListView);
    engine::AddField(type, "ToBottomButton", &T::ToBottomButton);
    engine::AddField(type, "NewMessageTipButton", &T::NewMessageTipButton);
}
