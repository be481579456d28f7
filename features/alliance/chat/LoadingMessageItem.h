#pragma once
// The first row of the chat list: turns a pull of the list's top past LoadingTipItemHeight into a request
// for the page before the oldest message, and shows its progress ("ui_chat_loading", the waiting icon) and,
// for 0.75 seconds after the page arrived, "ui_chat_read_all" when the history is exhausted.

#include "features/alliance/chat/LoadingTipStatus.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

namespace engine {
class LoopListView;
}
class ChatViewQiv;

class LoadingMessageItem : public engine::Component {
public:
    static constexpr float LoadingTipItemHeight = 100;
    static constexpr float LoadedTipSeconds = 0.75f;

    engine::NodeRef MRoot;
    engine::Ref<engine::Text> TipText;
    engine::NodeRef WaitingIcon;
    ::LoadingTipStatus LoadingTipStatus = ::LoadingTipStatus::None;
    // The last request for older messages brought none.
    bool NoMore = false;
    // The "loaded" tip is counting down.
    bool LoadFinish = false;

    void SetData(engine::LoopListView* list);
    // A frame of a drag with the content at vertical position contentY (negative: pulled past the top).
    void OnDrag(float contentY);
    // The drag ended: a pull past the threshold asks the list for older messages.
    void OnEndDrag(ChatViewQiv& owner);
    // The page asked for arrived (noMore: it brought nothing); only while loading.
    void LoadEnd(bool noMore);
    // Back to hidden, the history flags cleared.
    void Reset();
    void UpdateLoadingTip();

    static void RegisterType();

protected:
    void OnUpdate() override;

private:
    void PlaceRoot(float y);
    // The list lays its rows out again with this row's new height.
    void SizeChanged();

    engine::Ref<engine::LoopListView> _list;
    float _dataLoadedTipShowLeftTime = 0;
};
