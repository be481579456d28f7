#include "features/hud/SmallChatItemCard.h"

#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/store/GdsManager.h"
#include "net/ChatInfo.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"

std::string SmallChatItemCard::Abbreviation(const ChatInfo& message) {
    // Wire kinds: "2" alliance notice, "5" broadcast, "8" shared team, "9" shared battle.
    const std::string& kind = message.ChatType;
    if (kind == "2" || kind == "5") return "[" + I18N::GetString("ui_chat_system") + "]" + message.Content;
    if (kind == "8") return "[" + message.NickName + "]" + I18N::GetString("ui_team_share");
    if (kind == "9") return "[" + message.NickName + "]" + I18N::GetString("ui_battle_share");
    return "[" + message.NickName + "]" + message.Content;
}

std::string SmallChatItemCard::ChannelIconPath(const ChatInfo& message) {
    const GdsSetting* setting = GdsManager::GdsSetting();
    if (!setting || !setting->Chat || !setting->Chat->ChannelIcon) return {};
    const auto& icons = *setting->Chat->ChannelIcon;
    auto it = icons.find(message.ChannelType());
    if (it != icons.end() && !it->second.empty()) return it->second;
    for (const auto& [channel, path] : icons)
        if (!path.empty()) return path;
    return {};
}

void SmallChatItemCard::SetData(const std::shared_ptr<ChatInfo>& message) {
    if (!message) return;
    const std::string icon = ChannelIconPath(*message);
    if (!icon.empty()) PlinthUtils::Utility::SetImageSprite(ChannelIcon, {icon});
    PlinthUtils::Utility::SetTextContent(MessageText, Abbreviation(*message));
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
