#pragma once
// The chat mirror: the messages held per channel as the chat server delivered them. The holder keeps the current
// one in UserDataUpdateManager::ChatDataInstance; the chat commands fill it and the screens read it through the
// filters.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Event.h"
#include "gamedata/settings/SettingSections.h"
#include "net/ChatInfo.h"
#include "net/Data.h"
#include "player/records/RecordMaps.h"

class ChatData : public Data {
public:
    using ChatList = std::vector<std::shared_ptr<ChatInfo>>;

    ChatData() = default;

    // Held messages per channel, oldest first; a channel without a list takes no message.
    std::map<GdsEnumChatChannel, ChatList> ChatMessageDictionary;
    // The player's id, sent as "player_id" by the chat commands.
    std::string UserId;
    // At least one page of messages has been applied.
    bool GetMessage = false;

    // Raised after every added message, whatever its channel.
    static Event<> OnAddAllianceMessage;

    // Empty lists for the four channels.
    void ResetChannels();
    // Replaces the held message with the same id in place or appends it; a message whose channel has no list is
    // dropped. Raises OnAddAllianceMessage either way.
    void AddMessage(const std::shared_ptr<ChatInfo>& chatInfo);
    // The visible messages of a channel in held order, at most the last maxNumber: not from a blocked sender,
    // not hidden, and without a minimum position or with one not below the reader's position (a reader without
    // a position sees none of those). Empty for a channel without a list.
    ChatList GetFilterMessages(GdsEnumChatChannel channel, const std::optional<Dict<std::string>>& blockPlayers,
                               int32_t maxNumber, std::string_view position) const;

    static void ResetStaticFields();
};
