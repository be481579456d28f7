#pragma once
// The chat's commands. The chat-server commands act on the chat mirror: channel, room, visibility and block list
// on the chat server, applications, reports, pages of messages, sending and the pushed message. Each chat
// setting has a twin player command that applies the same value to the player state. RegisterChatCommands adds
// them to the command catalogue, builds the chat pushes and fills the chat's login and routing slots.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/Event.h"
#include "base/OrderedMap.h"
#include "gamedata/settings/SettingSections.h"
#include "net/AbstractChatCommand.h"
#include "net/AbstractUserCommand.h"
#include "player/PlayerEnums.h"

class ChatData;
class ChatInfo;

// Why a player reports a message.
enum class GdsEnumReportType : int32_t { Spam = 0, Harrassment = 1, Inappropriate = 2, Violation = 3 };

// A chat-server command acting for the mirror's player: no rule check and no local change unless it says
// otherwise. Its request is [wire name, {"time", "player_id", then its own keys}].
class ChatMirrorCommand : public AbstractChatCommand {
public:
    // The mirror is the data root when it is a chat mirror.
    ChatMirrorCommand(int64_t time, std::shared_ptr<::Data> chatData);

    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo.Reset(); }
    using AbstractCommand::ResponseProcess;

    const std::shared_ptr<::ChatData>& ChatData() const { return _chatData; }

protected:
    // The request array of name with the common parameters followed by keys, in their order.
    nlohmann::ordered_json Request(std::string_view name, const nlohmann::ordered_json& keys) const;

    std::shared_ptr<::ChatData> _chatData;
};

// "change_channel" {"channel_type"}: the channel on the chat server; the change is the channel.
class ChangeChatChannelCommand : public ChatMirrorCommand {
public:
    static constexpr std::string_view WireName = "change_channel";

    ChangeChatChannelCommand(int64_t time, std::shared_ptr<::ChatData> chatData, GdsEnumChatChannel channel);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

private:
    GdsEnumChatChannel _channel;
};

// "change_chat_room" {"room_type", "language_type"}: the room on the chat server; the change is the pair
// (topic, language).
class ChangeChatRoomCommand : public ChatMirrorCommand {
public:
    static constexpr std::string_view WireName = "change_chat_room";

    ChangeChatRoomCommand(int64_t time, std::shared_ptr<::ChatData> chatData, std::string language,
                          GdsEnumTopicType topic);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

private:
    std::string _language;
    GdsEnumTopicType _topic;
};

// "change_chat_status" {"show": bool}: tells the chat server whether the player shows the chat strip. Nothing
// changes locally; the player state follows through ChangeChatStatusAutoCommand.
class ChangeChatStatusCommand : public ChatMirrorCommand {
public:
    static constexpr std::string_view WireName = "change_chat_status";

    ChangeChatStatusCommand(int64_t time, std::shared_ptr<::ChatData> chatData, bool show);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;

    const bool Show;
};

// "change_block_player" {"blocked_player_id", "block", "blocked_player_nickname"}: the change is the player id.
class ChatBlockCommand : public ChatMirrorCommand {
public:
    static constexpr std::string_view WireName = "change_block_player";

    ChatBlockCommand(int64_t time, std::shared_ptr<::ChatData> chatData, std::string playerId, std::string nickName,
                     bool isBlock);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

private:
    std::string _playerId;
    std::string _nickName;
    bool _isBlock;
};

// "manage_application" {"chat_id", "accept"}: answers an application. A reply flag "0" removes the application
// from the Alliance channel and hands on nothing; another flag hands on the chat id.
class ChatJoinAllianceCommand : public ChatMirrorCommand {
public:
    static constexpr std::string_view WireName = "manage_application";

    ChatJoinAllianceCommand(int64_t time, std::shared_ptr<::ChatData> chatData, std::string chatId, bool accept);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

private:
    std::string _chatId;
    bool _accept;
};

// "report_player" {"reported_chat_id", "report_type", "all_chats"}: the reported message with its context.
class ChatMessageReportCommand : public ChatMirrorCommand {
public:
    static constexpr std::string_view WireName = "report_player";
    using Context = std::map<std::string, std::map<std::string, std::string>>;

    ChatMessageReportCommand(int64_t time, std::shared_ptr<::ChatData> chatData, std::string chatId,
                             GdsEnumReportType type, Context context);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;

private:
    std::string _chatId;
    GdsEnumReportType _type;
    Context _context;
};

// "read_chat" {"channel_type", "chat_id", "chat_count"}: a page of a channel's messages, the newest ("init") or
// the one before a held message. The reply puts the new messages of the page in front of the held ones and
// hands them on as a GetMessageInfo. A refused page clears the mirror's paging flag, so paging goes on.
class GetMessagesCommand : public ChatMirrorCommand {
public:
    static constexpr std::string_view WireName = "read_chat";

    // A count of 0 takes the global settings' page size.
    GetMessagesCommand(int64_t time, std::shared_ptr<::ChatData> chatData, GdsEnumChatChannel channel,
                       int32_t chatCount, std::string chatId);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    int32_t ChatCount() const { return _chatCount; }

private:
    GdsEnumChatChannel _channel;
    std::string _chatId;
    int32_t _chatCount;
    CommandExecuteFailEvent::Subscription _refused;
};

// "send_chat" {"content", "channel_type"}: refused with 40001 while the player is banned from the chat.
class SendMessageCommand : public ChatMirrorCommand {
public:
    static constexpr std::string_view WireName = "send_chat";
    static constexpr int32_t ChatBanned = 40001;
    using BanDictionary = std::optional<OrderedMap<BanType, int64_t>>;

    SendMessageCommand(int64_t time, std::shared_ptr<::ChatData> chatData, GdsEnumChatChannel channel,
                       std::string content, BanDictionary banDictionary);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    // 40001 while the ban map has a chat ban without end (0) or one ending after the command's time.
    int32_t GetResultCode() override;

private:
    BanDictionary _banDictionary;
    std::string _content;
    GdsEnumChatChannel _channel;
};

// "push_chat", automatic: one message the chat server pushed. A withdrawn message leaves its channel; any other
// is added or replaces the held copy. The change is the message.
class PushChatCommand : public ChatMirrorCommand {
public:
    static constexpr std::string_view WireName = "push_chat";

    PushChatCommand(int64_t time, std::shared_ptr<::Data> chatData, std::shared_ptr<::ChatInfo> chatInfo);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool Auto() const override { return true; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const std::shared_ptr<::ChatInfo> ChatInfo;
};

// The player-state twins of the chat settings: automatic, applied at once and never sent.
class ChatSettingAutoCommand : public AbstractUserCommand {
public:
    using AbstractUserCommand::AbstractUserCommand;
    bool Auto() const override { return true; }
    bool NeedStash() const override { return false; }
};

// The player state's ChatChannelType takes the channel.
class ChangeChatChannelAutoCommand : public ChatSettingAutoCommand {
public:
    static constexpr std::string_view WireName = "change_chat_channel_auto_command";

    ChangeChatChannelAutoCommand(int64_t time, std::shared_ptr<::Data> data, GdsEnumChatChannel channel);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

private:
    GdsEnumChatChannel _channel;
};

// The player state's ChatLanguageId and ChatRoomType take the language and topic.
class ChangeChatRoomAutoCommand : public ChatSettingAutoCommand {
public:
    static constexpr std::string_view WireName = "change_chat_room_auto_command";

    ChangeChatRoomAutoCommand(int64_t time, std::shared_ptr<::Data> data, std::string language, GdsEnumTopicType topic);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

private:
    GdsEnumTopicType _topic;
    std::string _language;
};

// The player state's ShowChat takes the value.
class ChangeChatStatusAutoCommand : public ChatSettingAutoCommand {
public:
    static constexpr std::string_view WireName = "change_chat_status_auto_command";

    ChangeChatStatusAutoCommand(int64_t time, std::shared_ptr<::Data> data, bool show);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const bool Show;
};

// Blocking adds or replaces the player's nickname in BlockPlayers; unblocking removes the entry.
class ChatBlockAutoCommand : public ChatSettingAutoCommand {
public:
    static constexpr std::string_view WireName = "chat_block_auto_command";

    ChatBlockAutoCommand(int64_t time, std::shared_ptr<::Data> data, std::string playerId, std::string nickName,
                         bool isBlock);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

private:
    std::string _id;
    std::string _name;
    bool _isBlock;
};

// "read_alliance_statement": the alliance announcement is read. Sent to the user server with the common keys
// only and stashed until answered; ReadAllianceStatement is set at once.
class ReadAllianceStatementCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "read_alliance_statement";

    ReadAllianceStatementCommand(int64_t time, std::shared_ptr<::Data> data);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
};

void RegisterChatCommands();
