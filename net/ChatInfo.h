#pragma once
// One chat message as the chat server sends it, with the chat's view of the client. GetLanguage is the chat's
// source of the current language number as decimal text; the language loading step installs it, and while it is
// unset the chat reads "".

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "gamedata/settings/SettingSections.h"

// The alliance on an invitation card.
struct ChatAlliance {
    std::string Position;      // "position"
    int32_t Flag = 0;          // "flag"
    std::string AllianceName;  // "alliance_name"
    int32_t Icon = 0;          // "icon"
};

class ChatInfo {
public:
    static inline std::function<std::string()> GetLanguage;

    static std::string Language() { return GetLanguage ? GetLanguage() : std::string(); }

    std::string Id;                                    // "id"
    std::string PlayerId;                              // "player_id"
    std::string AllianceId;                            // "alliance_id"
    std::string Content;                               // "content": a text, or a text key for some kinds
    int64_t PostTime = 0;                              // "posted_time"
    std::string KingdomId;                             // "kingdom_id"
    std::string RoomType;                              // "room_type"
    std::string ChannelTypeText;                       // "channel_type": "0", "1" or "2"
    std::string MinimumPosition;                       // "minimum_position"
    std::string ChatType;                              // "chat_type"
    std::string NickName;                              // "nickname"
    std::string Avatar;                                // "avatar"
    int32_t Level = 0;                                 // "level"
    std::string AllianceName;                          // "alliance_name"
    std::map<std::string, std::string> ContentParams;  // "content_params", ordered by key
    std::string SystemMessageType;                     // "system_message_type"
    bool IsHide = false;                               // "is_hide"
    std::map<std::string, bool> I18NKeyIndexes;        // "i18n_key_indexes"
    std::shared_ptr<ChatAlliance> Alliance;            // "chat_alliance"
    std::string YieldResultStr;                        // "yield_result"
    nlohmann::ordered_json TeamInfo;                   // "team_info"
    nlohmann::ordered_json TeamPower;                  // "team_power"

    // The channel of ChannelTypeText; Null for a text that is not a channel number.
    GdsEnumChatChannel ChannelType() const;

    // Reads the members it knows; a member of the wrong type keeps its default. A value that is not an object
    // gives a message with every default.
    static std::shared_ptr<ChatInfo> FromJson(const nlohmann::ordered_json& json);
};
