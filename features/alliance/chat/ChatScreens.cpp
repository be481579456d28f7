/*
 * Runs the registration of the chat screen's component types one after another, in a single call
 * made by whoever sets up the screens. Three of the calls are free functions that each register a
 * group of related types.
 */
#include "features/alliance/chat/ChatScreens.h"

#include "features/alliance/chat/AllianceNoticeInfo.h"
#include "features/alliance/chat/ChatMessageItems.h"
#include "features/alliance/chat/ChatPlayerMenu.h"
#include "features/alliance/chat/ChatRoomSettings.h"
#include "features/alliance/chat/ChatRulesView.h"
#include "features/alliance/chat/ChatShareCards.h"
#include "features/alliance/chat/ChatView.h"
#include "features/alliance/chat/ChatViewQiv.h"
#include "features/alliance/chat/LoadingMessageItem.h"
#include "foundation/StaticResetRegistry.h"

void RegisterChatScreens() {
    ChatView::RegisterType();
    ChatViewQiv::RegisterType();
    LoadingMessageItem::RegisterType();
    AllianceNoticeInfo::RegisterType();
    ChatMessageItem::RegisterType();
    SystemMessageItem::RegisterType();
    TitanRankingItemCard::RegisterType();
    TitanRankingMessageItem::RegisterType();
    ChatTimeStampItem::RegisterType();
    ChatRulesItem::RegisterType();
    ChatRulesView::RegisterType();
    RegisterChatShareCards();
    RegisterChatPlayerMenu();
    RegisterChatRoomSettings();
    // Hands over the address of the reset function; nothing is reset at this point.
    StaticResetRegistry::Add("AllianceNoticeInfo", &AllianceNoticeInfo::ResetStaticFields);
}
