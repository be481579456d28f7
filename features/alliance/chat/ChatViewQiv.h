#pragma once
// The chat list's controller: owns the rows' messages (oldest first) and drives the recycling list with
// count + 2 rows: the loading row, one row per message chosen by its kind, and an empty spacer that the list
// scrolls to when it goes to the bottom. It places pushed messages, older pages and removals, and shows the
// buttons that lead back to the bottom.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "net/ChatInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"

namespace engine {
class LoopListView;
class Node;
}  // namespace engine
class LoadingMessageItem;

class ChatViewQiv : public engine::Component {
public:
    using ChatList = std::vector<std::shared_ptr<ChatInfo>>;

    static constexpr float ShowBottomTipArea = 0.25f;
    static constexpr float ShowNewMessageTipArea = 0.5f;
    static constexpr const char* LoadingItemName = "LoadingMessageItem";
    static constexpr const char* EmptyItemName = "EmptyMessageItem";

    engine::NodeRef Viewport;
    engine::NodeRef ContentRect;
    engine::Ref<engine::LoopListView> ListView;
    engine::Ref<engine::Button> ToBottomButton;
    engine::Ref<engine::Button> NewMessageTipButton;

    void Init(ChatList chatInfos, std::function<void()> getMoreMessage);
    void ToBottom();
    engine::Node* OnGetItemByIndex(engine::LoopListView& listView, int index);
    // The row template of a message by its kind; empty for a kind without a row.
    static std::string GetMessageType(const ChatInfo& chatInfo);
    static void InitMessageItem(engine::Node* item, const std::shared_ptr<ChatInfo>& chatInfo);
    void DeleteMessageItem(const ChatList& chatInfos);
    void DeleteMessageItem(const std::shared_ptr<ChatInfo>& chatInfo);
    // A pushed message: replaces the entry with its id, else goes at the end (and the list to the bottom for
    // the player's own).
    void SetMessageItem(const std::shared_ptr<ChatInfo>& chatInfo, bool isMy);
    // An older page, or the first page after a channel or room change; null or empty: the history is exhausted.
    void OnDataSourceRefreshFinished(const ChatList* chatInfos);
    void Hide();
    void CheckBottomButtonShow();
    LoadingMessageItem* GetTipItem();
    // The keyboard's height changed: the list is laid out again at its bottom.
    void RefreshKeyboardArea();
    void NewMessageTipButtonClick();
    void GetMoreMessage();

    const ChatList& DataSource() const { return _dataSource; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnEndOfFrame() override;

private:
    void SetCount();
    float ContentY() const;
    float ScrollRange() const;
    engine::Routine HideNewMessageTip();

    ChatList _dataSource;
    engine::Ref<LoadingMessageItem> _loadingMessageItem;
    std::function<void()> _getMoreMessage;
    engine::NodeRef _content;
    bool _dragging = false;
    engine::RoutineHandle _tipRoutine;
    EventToken _bottomToken = 0;
    EventToken _tipToken = 0;
};
