#pragma once
// One line of a chat preview: the channel's icon and the message in one line, the sender in brackets first.

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class ChatInfo;

class SmallChatItemCard : public engine::Component {
public:
    engine::Ref<engine::Image> ChannelIcon;
    engine::Ref<engine::Text> MessageText;

    void SetData(const std::shared_ptr<ChatInfo>& message);
    // The row operation of the reusable line lists.
    static void ProcessItemCard(SmallChatItemCard* item, const std::shared_ptr<ChatInfo>& message);

    // The one-line text: "[" system "]" and the text for notices and broadcasts, "[" sender "]" and the
    // shared-team or shared-battle label for those, else "[" sender "]" and the message.
    static std::string Abbreviation(const ChatInfo& message);
    // The global settings' icon of the message's channel, else the first icon set; empty without any.
    static std::string ChannelIconPath(const ChatInfo& message);

    static void RegisterType();
};
