/*
 * Fills one chat line from a message, directly or through a static row operation that tolerates a
 * null card, and registers the component with its two fields by name.
 */
#include "features/hud/SmallChatItemCard.h"

#include "foundation/PlinthUtils.h"
#include "net/ChatInfo.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"

void SmallChatItemCard::SetData(const std::shared_ptr<ChatInfo>& message) {
    if (!message) return;
    const std::string icon = message->GetChannelIconPath();
    // An empty path skips the call, so the image keeps the sprite it had.
    if (!icon.empty()) PlinthUtils::Utility::SetImageSprite(ChannelIcon, {icon});
    // The abbreviation is asked for at the text's font size; a missing text widget passes 0.
    PlinthUtils::Utility::SetTextContent(MessageText,
                                         message->GetAbbreviation(MessageText ? MessageText->fontSize : 0));
}

void SmallChatItemCard::ProcessItemCard(SmallChatItemCard* item, const std::shared_ptr<ChatInfo>& message) {
    if (item) item->SetData(message);
}

void SmallChatItemCard::RegisterType() {
    using engine::AddField;
    using T = SmallChatItemCard;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find("SmallChatItemCard")) return;
    auto& type = registry.Register<T>("SmallChatItemCard", engine::PhaseNone);
    AddField(type, "ChannelIcon", &T::ChannelIcon);
    AddField(type, "MessageText", &T::MessageText);
}
