#pragma once
// The HUD's chat strip: the last two visible messages of the player's channel, a waiting node until the chat's
// messages have arrived, the switch that folds or unfolds the strip, and the button that opens the chat screen.

#include <cstdint>
#include <vector>

#include "base/Event.h"
#include "net/AbstractCommand.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class SmallChatItemCard;

class ChatHudView : public engine::Component {
public:
    static constexpr int32_t MaxLines = 2;

    engine::NodeRef ChatPanel;
    engine::NodeRef ChatPanelContent;
    engine::NodeRef WaitPanel;
    engine::Ref<::SmallChatItemCard> ChatItemTemplate;
    engine::Ref<engine::Button> ChatSwitchButton;
    engine::Ref<engine::Button> ChatViewButton;
    engine::Ref<engine::Image> ChatImage;

    // The strip follows the player's ShowChat; its lines are refilled from the chat mirror.
    void RefreshChatNoticePanel();
    // The waiting node until the chat's messages have arrived; the image grey while chat is locked.
    void RefreshView();
    // Tells the chat server and the player state whether the strip shows.
    static void ChangeChatState(bool show);
    // Whether the chat unlock cost passes for the player.
    static bool ChatUnlocked();

    const std::vector<engine::Ref<::SmallChatItemCard>>& Lines() const { return _lines; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSwitchButtonClick();
    void OnViewButtonClick();
    void CommandExecuteSuccess(AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind);

    std::vector<engine::Ref<::SmallChatItemCard>> _lines;
    EventToken _switchToken = 0;
    EventToken _viewToken = 0;
    AbstractCommand::CommandExecuteSuccessEvent::Subscription _success;
};
