#pragma once
// The chat mirror: the messages held per channel as the chat server delivered them, the paging state per
// channel and the player's chosen channel. The holder keeps the current one in
// UserDataUpdateManager::ChatDataInstance (made anew at every login); the chat commands fill it and the screens
// read it through the filters.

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

class ChatData : public Data, public std::enable_shared_from_this<ChatData> {
public:
    using ChatList = std::vector<std::shared_ptr<ChatInfo>>;

    // The message id that asks for a channel's newest page.
    static constexpr std::string_view FirstPageId = "init";

    ChatData() = default;

    // Held messages per channel, oldest first; a channel without a list takes no message.
    std::map<GdsEnumChatChannel, ChatList> ChatMessageDictionary;
    // The player's id, sent as "player_id" by the chat commands.
    std::string UserId;
    // At least one page of messages has been applied.
    bool GetMessage = false;
    // A request for an older page is under way.
    bool IsLoadingForNewMessage = false;
    // The last page request of the channel brought nothing new: its history is exhausted.
    std::map<GdsEnumChatChannel, bool> IsAllDictionary;

    // Raised after every added message, whatever its channel.
    static Event<> OnAddAllianceMessage;

    // Resets the mirror to the player and time and asks for the first page of the chosen channel (a Null
    // channel keeps the stored one) and, for a player in an alliance, of the Alliance channel.
    void Init(int64_t time, const std::string& id, const std::string& allianceId, GdsEnumChatChannel chatChannel);
    // Asks for the page before the oldest held message of the channel; nothing while a page request is under
    // way.
    void GetNewMessage(int64_t time, GdsEnumChatChannel chatChannel);

    // Empty lists for the four channels.
    void ResetChannels();
    // The first held message of the channel with the id; null when the channel or the id is missing.
    std::shared_ptr<ChatInfo> GetChatById(std::string_view id, GdsEnumChatChannel channel) const;
    // The place of the message with the same id in its own channel's list; -1 when absent.
    int32_t GetMessageIndex(const ChatInfo& chatInfo) const;
    // Replaces the held message with the same id in place or appends it; a message whose channel has no list is
    // dropped. Raises OnAddAllianceMessage either way.
    void AddMessage(const std::shared_ptr<ChatInfo>& chatInfo);
    // Removes the first held message of the channel with the id.
    void RemoveMessage(std::string_view id, GdsEnumChatChannel channel);
    // Empties the channel's list.
    void ClearMessages(GdsEnumChatChannel channel);
    // The visible messages of a channel in held order, at most the last maxNumber: not from a blocked sender,
    // not hidden, and without a minimum position or with one not below the reader's position (a reader without
    // a position sees none of those). Empty for a channel without a list.
    ChatList GetFilterMessages(GdsEnumChatChannel channel, const std::optional<Dict<std::string>>& blockPlayers,
                               int32_t maxNumber, std::string_view position) const;
    // The held messages of the channel whose sender is blocked.
    ChatList GetBlockPlayersMessages(GdsEnumChatChannel channel,
                                     const std::optional<Dict<std::string>>& blockPlayers) const;
    // The display list: the filtered messages (filtered in place when list is given, which is then the result),
    // the rules row for Global and Kingdom when no list is given, and time stamps where the gaps call for them,
    // sorted by post time with the higher kind first on equal times.
    ChatList GetFilterMessagesAndRules(GdsEnumChatChannel channel, const std::optional<Dict<std::string>>& blockPlayers,
                                       int32_t maxNumber, int64_t time, std::string_view position,
                                       ChatList* list = nullptr);
    // A new time-stamp row.
    static std::shared_ptr<ChatInfo> GetTimeStampChatInfo(int64_t time, GdsEnumChatChannel chatChannel,
                                                          PostTimeInterval postTimeInterval);
    // The number of held Alliance-channel messages posted after readTime.
    int32_t GetNewAllianceApply(int64_t readTime) const;

    GdsEnumChatChannel ChatChannel() const { return _chatChannel; }

    static void ResetStaticFields();

private:
    // The global settings' count of the first pages, or its default.
    static int32_t PreCountLimit();
    // Whether the filter of the display list keeps the message.
    static bool Visible(const ChatInfo& message, const std::optional<Dict<std::string>>& blockPlayers,
                        std::string_view position);
    void ReadChat(int64_t time, GdsEnumChatChannel channel, int32_t count, std::string chatId);

    std::shared_ptr<ChatInfo> _rulesChatInfo;
    GdsEnumChatChannel _chatChannel = GdsEnumChatChannel::Null;
};
