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

    static void RegisterType();
};
