#pragma once
// The response rows of alliance membership and settings, alliance missions and chat. Besides refreshing the
// screens, several reactions replace or clear the alliance mirror, re-initialise the chat mirror and send
// follow-up commands, so that the alliance and chat screens follow membership changes. The alliance and chat
// commands are built through the command catalogue, by these names and arguments:
//   "join_alliance_auto"    (int64_t time, shared_ptr<AllianceData>, nlohmann::ordered_json alliance)
//   "change_channel"        (int64_t time, shared_ptr<ChatData>, GdsEnumChatChannel channel)
//   "change_chat_channel_auto_command" (int64_t time, shared_ptr<Data> player, GdsEnumChatChannel channel)
//   "change_chat_room_auto_command"    (int64_t time, shared_ptr<Data> player, std::string language,
//                                       GdsEnumTopicType topic)
//   "read_chat"             (int64_t time, shared_ptr<ChatData>, GdsEnumChatChannel channel, int32_t count,
//                            std::string chatId)

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "base/Event.h"
#include "gamedata/settings/SettingSections.h"

namespace AllianceChatRoutes {
inline constexpr std::string_view JoinAllianceAutoName = "join_alliance_auto";
inline constexpr std::string_view ChangeChannelName = "change_channel";
inline constexpr std::string_view ChangeChannelAutoName = "change_chat_channel_auto_command";
inline constexpr std::string_view ChangeChatRoomAutoName = "change_chat_room_auto_command";
inline constexpr std::string_view ReadChatName = "read_chat";
// The chat id that asks for a channel's first page, and the count the command replaces by its setting.
inline constexpr std::string_view FirstPageChatId = "init";
inline constexpr int32_t DefaultReadCount = 0;
// The refusal of "send_chat" while the player is banned from the chat.
inline constexpr int32_t ChatBanCode = 40001;
// The change-info record of "change_chat_room": the topic and the language id.
using ChatRoom = std::pair<GdsEnumTopicType, std::string>;
// A refused "search_alliances" (the code), raised before the common error handling.
inline Event<int32_t> SearchAllianceFailEvent;
}  // namespace AllianceChatRoutes

// Adds the rows; call once, before the first command event.
void RegisterAllianceChatRoutes();
