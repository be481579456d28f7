/*
 * Implements the chat commands on both sides of the client's state and registers them. Commands
 * for the chat server build a request and, on a reply or a push, update the ChatData mirror before
 * telling listeners through a CommandChangeInfo. The "Auto" twins write the matching settings into
 * the player's UserData. RegisterChatCommands puts them in the catalogue and installs the hooks
 * through which login, server pushes and response routing reach chat. The mirror is replaced at
 * login, so the hooks that need the current one look it up at each call.
 */
#include "features/alliance/chat/ChatCommands.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/Exceptions.h"
#include "features/alliance/chat/ChatData.h"
#include "foundation/StaticResetRegistry.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/store/GdsManager.h"
#include "net/ChatInfo.h"
#include "net/CommandCatalogue.h"
#include "net/LoginManager.h"
#include "net/ServerPushMessageListener.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/GetMessageInfo.h"
#include "platform/engine/Log.h"
#include "player/UserData.h"
#include "ui/respond/AllianceChatRoutes.h"
#include "ui/respond/RespondFeatureHooks.h"

namespace {

using Json = nlohmann::ordered_json;

// A push that is no object, or lacks the key, is read as a null JSON value. The presence test
// comes first because at() throws for a missing key.
std::shared_ptr<ChatInfo> PushedMessage(const Json& pushObject) {
    const bool has = pushObject.is_object() && pushObject.contains("chat_info");
    return ChatInfo::FromJson(has ? pushObject.at("chat_info") : Json());
}

// Enum values travel as decimal text, not as JSON numbers: a channel whose value is 2 is sent as
// "2".
std::string Decimal(GdsEnumChatChannel channel) { return std::to_string(static_cast<int32_t>(channel)); }

// Falls back to the default limit of a freshly made Chat record when the settings or their chat
// section are missing, so a page always has a size.
int32_t PageSize() {
    const GdsSetting* setting = GdsManager::GdsSetting();
    return setting && setting->Chat ? setting->Chat->ChatCountLimit : Chat().ChatCountLimit;
}

// A reply value as text: a text as itself, a number in decimal; empty for anything else.
std::string ReplyText(const Json* reply, const char* key) {
    // A null reply, or one that is not an object, counts as a missing key, so callers need no
    // check of their own.
    if (!reply || !reply->is_object()) return {};
    const auto it = reply->find(key);
    if (it == reply->end()) return {};
    if (it->is_string()) return it->get<std::string>();
    // Makes 0 and "0" the same to the caller. Booleans and fractions fall through to the empty
    // text.
    if (it->is_number_integer()) return std::to_string(it->get<int64_t>());
    return {};
}

}  // namespace

// ---- The chat server's commands.

ChatMirrorCommand::ChatMirrorCommand(int64_t time, std::shared_ptr<::Data> chatData)
    : AbstractChatCommand(time, chatData), _chatData(std::dynamic_pointer_cast<::ChatData>(chatData)) {}

// Builds the pair of command name and parameters. The command's own keys are written after the
// common ones, so a key of the same name replaces the common value. _chatData is null if the
// object passed in was not a ChatData; the user id is then empty.
Json ChatMirrorCommand::Request(std::string_view name, const Json& keys) const {
    Json parameters = GetCommonRequestParam(_chatData ? _chatData->UserId : std::string());
    for (auto it = keys.begin(); it != keys.end(); ++it) parameters[it.key()] = it.value();
    return Json::array({std::string(name), std::move(parameters)});
}

ChangeChatChannelCommand::ChangeChatChannelCommand(int64_t time, std::shared_ptr<::ChatData> chatData,
                                                   GdsEnumChatChannel channel)
    : ChatMirrorCommand(time, std::move(chatData)), _channel(channel) {}

Json ChangeChatChannelCommand::RequestData() const {
    return Request(WireName, Json{{"channel_type", Decimal(_channel)}});
}

// Only reports the new channel to listeners; the player's stored channel is written by
// ChangeChatChannelAutoCommand.
void ChangeChatChannelCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo = CommandChangeInfo(std::make_shared<GdsEnumChatChannel>(_channel));
}

ChangeChatRoomCommand::ChangeChatRoomCommand(int64_t time, std::shared_ptr<::ChatData> chatData, std::string language,
                                             GdsEnumTopicType topic)
    : ChatMirrorCommand(time, std::move(chatData)), _language(std::move(language)), _topic(topic) {}

Json ChangeChatRoomCommand::RequestData() const {
    return Request(WireName,
                   Json{{"room_type", std::to_string(static_cast<int32_t>(_topic))}, {"language_type", _language}});
}

// The ChatRoom takes the topic first and the language second, the reverse of this command's
// constructor.
void ChangeChatRoomCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo = CommandChangeInfo(std::make_shared<AllianceChatRoutes::ChatRoom>(_topic, _language));
}

ChangeChatStatusCommand::ChangeChatStatusCommand(int64_t time, std::shared_ptr<::ChatData> chatData, bool show)
    : ChatMirrorCommand(time, std::move(chatData)), Show(show) {}

// Unlike the enum values, the flag is sent as a JSON boolean.
Json ChangeChatStatusCommand::RequestData() const { return Request(WireName, Json{{"show", Show}}); }

ChatBlockCommand::ChatBlockCommand(int64_t time, std::shared_ptr<::ChatData> chatData, std::string playerId,
                                   std::string nickName, bool isBlock)
    : ChatMirrorCommand(time, std::move(chatData)),
      _playerId(std::move(playerId)),
      _nickName(std::move(nickName)),
      _isBlock(isBlock) {}

Json ChatBlockCommand::RequestData() const {
    return Request(WireName,
                   Json{{"blocked_player_id", _playerId}, {"block", _isBlock}, {"blocked_player_nickname", _nickName}});
}

// Listeners get just the id of the player concerned. The block list itself belongs to the player
// state and is changed by ChatBlockAutoCommand.
void ChatBlockCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo = CommandChangeInfo(std::make_shared<std::string>(_playerId));
}

ChatJoinAllianceCommand::ChatJoinAllianceCommand(int64_t time, std::shared_ptr<::ChatData> chatData, std::string chatId,
                                                 bool accept)
    : ChatMirrorCommand(time, std::move(chatData)), _chatId(std::move(chatId)), _accept(accept) {}

Json ChatJoinAllianceCommand::RequestData() const {
    return Request(WireName, Json{{"chat_id", _chatId}, {"accept", _accept}});
}

// Settles an answered application from the reply's flag. A reply without a readable flag gives an
// empty text and so takes the same branch as any flag other than "0": the message stays and its id
// is passed on.
void ChatJoinAllianceCommand::ResponseProcess(const Json* reply) {
    CommandChangeInfo info;
    // Flag "0": the application is settled and leaves the channel; another flag is for the application's row.
    if (ReplyText(reply, "manage_flag") == "0") {
        if (_chatData) _chatData->RemoveMessage(_chatId, GdsEnumChatChannel::Alliance);
    } else {
        info = CommandChangeInfo(std::make_shared<std::string>(_chatId));
    }
    // Raised after the mirror has changed, so a listener that redraws from it no longer finds a
    // removed application. In that case the change info is empty.
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, info);
}

ChatMessageReportCommand::ChatMessageReportCommand(int64_t time, std::shared_ptr<::ChatData> chatData,
                                                   std::string chatId, GdsEnumReportType type, Context context)
    : ChatMirrorCommand(time, std::move(chatData)),
      _chatId(std::move(chatId)),
      _type(type),
      _context(std::move(context)) {}

// The reported message is named by id, and the whole context goes along under "all_chats".
Json ChatMessageReportCommand::RequestData() const {
    return Request(WireName, Json{{"reported_chat_id", _chatId},
                                  {"report_type", std::to_string(static_cast<int32_t>(_type))},
                                  {"all_chats", Json(_context)}});
}

// A count of 0 asks for the configured page size, which is read once, here, so the request keeps
// it even if the settings are loaded again.
GetMessagesCommand::GetMessagesCommand(int64_t time, std::shared_ptr<::ChatData> chatData, GdsEnumChatChannel channel,
                                       int32_t chatCount, std::string chatId)
    : ChatMirrorCommand(time, std::move(chatData)),
      _channel(channel),
      _chatId(std::move(chatId)),
      _chatCount(chatCount == 0 ? PageSize() : chatCount) {
    // A refused page would otherwise leave the mirror's paging blocked until the next page or login.
    _refused = ExecuteFailEvent.Subscribe([this](AbstractCommand& command, CommandExecuteEnum, int32_t) {
        // The identity test ignores a failure raised for another command, which must not release
        // the paging of a request still under way.
        if (&command == this && _chatData) _chatData->IsLoadingForNewMessage = false;
    });
}

Json GetMessagesCommand::RequestData() const {
    return Request(WireName,
                   Json{{"channel_type", Decimal(_channel)}, {"chat_id", _chatId}, {"chat_count", _chatCount}});
}

// Merges one page of history into the mirror. A first page replaces what the channel held; a later
// page is put in front of it. The listeners get a GetMessageInfo holding just the messages that
// were added.
void GetMessagesCommand::ResponseProcess(const Json* reply) {
    auto read = std::make_shared<GetMessageInfo>();
    read->IsInit = _chatId == ::ChatData::FirstPageId;
    read->ChatChannel = _channel;
    if (_chatData) {
        // Clearing comes before the lookup below, so the iterator is taken from the dictionary as
        // ClearMessages left it.
        if (read->IsInit) _chatData->ClearMessages(_channel);
        // If the channel has no list in the mirror, the page is skipped and the reply counts as
        // having added nothing.
        auto held = _chatData->ChatMessageDictionary.find(_channel);
        const Json* page = nullptr;
        if (reply && reply->is_object()) {
            const auto it = reply->find("chat_messages");
            if (it != reply->end() && it->is_array())
                page = &*it;
            else if (it != reply->end() && !it->is_null())
                engine::Log::Error("GetMessagesCommand: \"chat_messages\" is not a list; the page adds nothing");
        }
        if (page && held != _chatData->ChatMessageDictionary.end()) {
            // From the newest end: withdrawn messages and those already held stay out.
            std::vector<std::shared_ptr<ChatInfo>> left;
            // Take the page [a, b, c, d] with b hidden and d already held. The loop collects [c,
            // a], the reversal makes [a, c], and in front of a held [d, e] the channel becomes [a,
            // c, d, e].
            for (auto it = page->rbegin(); it != page->rend(); ++it) {
                std::shared_ptr<ChatInfo> message = ChatInfo::FromJson(*it);
                if (message->IsHide || _chatData->GetChatById(message->Id, _channel)) continue;
                left.push_back(std::move(message));
            }
            std::reverse(left.begin(), left.end());
            // A page is older history: it goes in front.
            held->second.insert(held->second.begin(), left.begin(), left.end());
            // The move must follow the insert above, which copies the pointers out of the list;
            // afterwards the channel and the event share the same message objects.
            read->ChatInfos = std::move(left);
        }
        _chatData->GetMessage = true;
        // Cleared whatever the page contained, so an empty or malformed reply does not block the
        // next request.
        _chatData->IsLoadingForNewMessage = false;
        // The channel counts as fully loaded once a page adds nothing, which includes a page whose
        // messages were all hidden or held. A short page that still adds one message leaves it
        // open.
        _chatData->IsAllDictionary[_channel] = read->ChatInfos.empty();
    }
    // Raised even without a mirror; the record then has the channel and the first-page mark but no
    // messages.
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(read));
}

SendMessageCommand::SendMessageCommand(int64_t time, std::shared_ptr<::ChatData> chatData, GdsEnumChatChannel channel,
                                       std::string content, BanDictionary banDictionary)
    : ChatMirrorCommand(time, std::move(chatData)),
      _banDictionary(std::move(banDictionary)),
      _content(std::move(content)),
      _channel(channel) {}

Json SendMessageCommand::RequestData() const {
    return Request(WireName, Json{{"content", _content}, {"channel_type", Decimal(_channel)}});
}

// Checks the chat ban before sending; 0 means no objection. The end time itself is already free:
// with a ban until 1000, a command at 999 is refused and one at 1000 passes. No dictionary, or no
// chat entry in it, means no ban.
int32_t SendMessageCommand::GetResultCode() {
    if (!_banDictionary) return 0;
    const int64_t* banEnd = _banDictionary->get(BanType::BanChat);
    // A ban of 0 has no end.
    if (banEnd && (*banEnd == 0 || Time < *banEnd)) return ChatBanned;
    return 0;
}

PushChatCommand::PushChatCommand(int64_t time, std::shared_ptr<::Data> chatData, std::shared_ptr<::ChatInfo> chatInfo)
    : ChatMirrorCommand(time, std::move(chatData)), ChatInfo(std::move(chatInfo)) {}

// A pushed message marked hidden is a withdrawal, so it removes the message of that id from its
// channel; any other is added. The change info carries the message in both cases, so listeners
// have to look at IsHide themselves.
void PushChatCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    if (_chatData && ChatInfo) {
        if (ChatInfo->IsHide)
            _chatData->RemoveMessage(ChatInfo->Id, ChatInfo->ChannelType());
        else
            _chatData->AddMessage(ChatInfo);
    }
    changeInfo = CommandChangeInfo(ChatInfo);
}

// ---- The player state's twins.

ChangeChatChannelAutoCommand::ChangeChatChannelAutoCommand(int64_t time, std::shared_ptr<::Data> data,
                                                           GdsEnumChatChannel channel)
    : ChatSettingAutoCommand(time, std::move(data)), _channel(channel) {}

// The change info is blanked, so the twin announces no details of its own. Without a player state
// it does nothing.
void ChangeChatChannelAutoCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    if (std::shared_ptr<::UserData> user = UserData()) user->ChatChannelType = _channel;
}

ChangeChatRoomAutoCommand::ChangeChatRoomAutoCommand(int64_t time, std::shared_ptr<::Data> data, std::string language,
                                                     GdsEnumTopicType topic)
    : ChatSettingAutoCommand(time, std::move(data)), _topic(topic), _language(std::move(language)) {}

// Language and topic together name the room, so both are written in the same step.
void ChangeChatRoomAutoCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    if (std::shared_ptr<::UserData> user = UserData()) {
        user->ChatLanguageId = _language;
        user->ChatRoomType = _topic;
    }
}

ChangeChatStatusAutoCommand::ChangeChatStatusAutoCommand(int64_t time, std::shared_ptr<::Data> data, bool show)
    : ChatSettingAutoCommand(time, std::move(data)), Show(show) {}

void ChangeChatStatusAutoCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    if (std::shared_ptr<::UserData> user = UserData()) user->ShowChat = Show;
}

ChatBlockAutoCommand::ChatBlockAutoCommand(int64_t time, std::shared_ptr<::Data> data, std::string playerId,
                                           std::string nickName, bool isBlock)
    : ChatSettingAutoCommand(time, std::move(data)),
      _id(std::move(playerId)),
      _name(std::move(nickName)),
      _isBlock(isBlock) {}

// Keeps the player's block list in step with ChatBlockCommand. Blocking someone already on the
// list replaces the stored nickname, and unblocking an unknown id changes nothing.
void ChatBlockAutoCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    if (_isBlock) {
        // The list is optional and may not exist yet, so the first block creates it.
        if (!user->BlockPlayers) user->BlockPlayers.emplace();
        user->BlockPlayers->insert_or_assign(_id, _name);
    } else if (user->BlockPlayers) {
        user->BlockPlayers->erase(_id);
    }
}

ReadAllianceStatementCommand::ReadAllianceStatementCommand(int64_t time, std::shared_ptr<::Data> data)
    : AbstractUserCommand(time, std::move(data)) {}

// Sends the common parameters alone, since the name of the command says everything.
Json ReadAllianceStatementCommand::RequestData() const {
    return Json::array({std::string(WireName), GetCommonRequestParam()});
}

// Sets the mark that AllianceNoticeInfo tests, so its pop-up no longer opens by itself for this
// statement.
void ReadAllianceStatementCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    if (std::shared_ptr<::UserData> user = UserData()) user->ReadAllianceStatement = true;
}

// ---- Registration.

namespace {

// A row of a command that screens build and send: never stashed, rebuilt or pushed.
void AddSent(std::string_view name) {
    CommandCatalogue::Add({std::string(name), CommandFamily::Chat, false, false, false, nullptr});
}

// The chat mirror of a login: made anew, held, and asked for its first pages.
void ChatInit(int64_t time, const std::string& playerId, const std::string& allianceId, GdsEnumChatChannel channel) {
    auto chat = std::make_shared<ChatData>();
    // The new mirror is published before Init runs, so code reached from there through the static
    // holder finds it and not the one of the previous login.
    UserDataUpdateManager::ChatDataInstance = chat;
    chat->Init(time, playerId, allianceId, channel);
}

}  // namespace

// Fills the catalogue and installs the hooks, so it has to run before a login or a chat push is
// handled. Nothing here touches a live mirror; the functions stored look for one when they are
// called.
void RegisterChatCommands() {
    using Chat = std::shared_ptr<ChatData>;
    AddSent(ChangeChatStatusCommand::WireName);
    AddSent(ChatBlockCommand::WireName);
    AddSent(ChatJoinAllianceCommand::WireName);
    AddSent(ChatMessageReportCommand::WireName);
    AddSent(SendMessageCommand::WireName);
    // The response routing builds these two by name.
    AddSent(ChangeChatChannelCommand::WireName);
    // The template types are the arguments the builder takes, in this order; a caller that builds
    // by name has to pass the same ones.
    CommandCatalogue::AddTyped<int64_t, Chat, GdsEnumChatChannel>(
        std::string(ChangeChatChannelCommand::WireName),
        [](int64_t time, Chat chat, GdsEnumChatChannel channel) -> std::shared_ptr<AbstractCommand> {
            // Without a mirror no command is built, so the caller has to expect null.
            if (!chat) return nullptr;
            return std::make_shared<ChangeChatChannelCommand>(time, std::move(chat), channel);
        });
    AddSent(GetMessagesCommand::WireName);
    CommandCatalogue::AddTyped<int64_t, Chat, GdsEnumChatChannel, int32_t, std::string>(
        std::string(GetMessagesCommand::WireName),
        [](int64_t time, Chat chat, GdsEnumChatChannel channel, int32_t count,
           std::string chatId) -> std::shared_ptr<AbstractCommand> {
            // Same rule as for the channel change: no mirror, no request.
            if (!chat) return nullptr;
            return std::make_shared<GetMessagesCommand>(time, std::move(chat), channel, count, std::move(chatId));
        });
    AddSent(ChangeChatRoomCommand::WireName);
    // A pushed message carries its record under "chat_info"; a push without one makes a message of defaults.
    CommandCatalogue::Add({std::string(PushChatCommand::WireName), CommandFamily::Chat, false, true, true,
                           [](int64_t time, std::shared_ptr<Data> data, const Json& parameters) {
                               return std::make_shared<PushChatCommand>(time, std::move(data),
                                                                        PushedMessage(parameters));
                           }});

    // The player state's twins, and the announcement mark (stashed: its row rebuilds it from the request).
    CommandCatalogue::AddIssued<ChangeChatChannelAutoCommand, GdsEnumChatChannel>(
        ChangeChatChannelAutoCommand::WireName, true);
    // The type list follows the constructor after the time and data arguments: language first,
    // then topic.
    CommandCatalogue::AddIssued<ChangeChatRoomAutoCommand, std::string, GdsEnumTopicType>(
        ChangeChatRoomAutoCommand::WireName, true);
    CommandCatalogue::AddIssued<ChangeChatStatusAutoCommand, bool>(ChangeChatStatusAutoCommand::WireName, true);
    CommandCatalogue::AddIssued<ChatBlockAutoCommand, std::string, std::string, bool>(ChatBlockAutoCommand::WireName,
                                                                                      true);
    CommandCatalogue::Add({std::string(ReadAllianceStatementCommand::WireName), CommandFamily::Player, true, false,
                           false, [](int64_t time, std::shared_ptr<Data> data, const Json&) {
                               // The stored parameters go unused because the command has no values
                               // beyond the time and the player state.
                               return std::make_shared<ReadAllianceStatementCommand>(time, std::move(data));
                           }});

    // Static state of these two types outlives a single mirror, so their resets are handed to the
    // registry.
    StaticResetRegistry::Add("ChatData", &ChatData::ResetStaticFields);
    StaticResetRegistry::Add("ChatInfo", &ChatInfo::ResetStaticFields);

    // Chat pushes: "push_chat" at the mirror's own time, so it is never refused for age; any other name is out
    // of range (the listener logs and drops it).
    ServerPushMessageListener::Hooks::ChatFactory =
        [](const std::string& name, const std::optional<Json>& pushObject) -> std::shared_ptr<AbstractCommand> {
        const std::shared_ptr<::ChatData> chat = UserDataUpdateManager::ChatDataInstance;
        // The name is tested before the mirror, so an unknown push throws even when no chat
        // exists.
        if (name != PushChatCommand::WireName)
            throw ArgumentOutOfRangeException("The chat push \"" + name + "\" is not known.", "command");
        // A known push that arrives before the mirror exists yields no command.
        if (!chat) return nullptr;
        return std::make_shared<PushChatCommand>(chat->UpdateTime, chat, PushedMessage(pushObject.value_or(Json())));
    };

    // Login, the alliance chat's read mark, and the routing's leaving of an alliance.
    LoginManager::Hooks::ChatInit = &ChatInit;
    // Gives the post time of the last message in the alliance channel. The list runs from old to
    // new, as history pages go in front, so the last entry is the newest. 0 stands for no mirror,
    // no channel list or no message.
    UserDataUpdateManager::Hooks::LastAlliancePostTime = []() -> int64_t {
        const std::shared_ptr<::ChatData> chat = UserDataUpdateManager::ChatDataInstance;
        if (!chat) return 0;
        auto it = chat->ChatMessageDictionary.find(GdsEnumChatChannel::Alliance);
        if (it == chat->ChatMessageDictionary.end() || it->second.empty() || !it->second.back()) return 0;
        return it->second.back()->PostTime;
    };
    RespondFeatureHooks::ClearChatMessages = [](const std::shared_ptr<ChatData>& chat, GdsEnumChatChannel channel) {
        if (chat) chat->ClearMessages(channel);
    };
    // Starts the given mirror again in place, whereas the login hook makes a new one; references
    // to the object therefore stay valid.
    RespondFeatureHooks::InitChat = [](const std::shared_ptr<ChatData>& chat, int64_t time, const std::string& playerId,
                                       const std::string& allianceId, GdsEnumChatChannel channel) {
        if (chat) chat->Init(time, playerId, allianceId, channel);
    };
}
