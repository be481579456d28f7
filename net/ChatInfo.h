#pragma once
// One chat message as the chat server sends it, its typed kind, and its display texts. GetLanguage is the chat's
// source of the current language id; the language loading step installs it, and while it is unset the chat
// reads "".

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/settings/SettingSections.h"

class BattleReplayLog;

// The kind of a message. The wire texts "6" and "7" stand for 20 and 30.
enum class GdsEnumMessageType : int32_t {
    Null = -1,
    ChatMessage = 1,
    SystemNotification = 2,
    Application = 3,
    ChatRules = 4,
    BroadCast = 5,
    TeamShare = 8,
    ShareBattleLog = 9,
    AllianceInvitationCard = 20,
    ShareCard = 30,
    TimeStamp = 99,
};

// The kind of an alliance notice or broadcast.
enum class GdsEnumSystemMessageType : int32_t {
    Null = -1,
    MemberJoined = 0,
    MemberLeft = 1,
    MemberLevelUp = 2,
    MemberDemoted = 3,
    MemberProUpgrade = 4,
    MemberKicked = 5,
    SettingModify = 6,
    SettingDelete = 7,
    TitanAppear = 8,
    TitanDefeated = 9,
    TitanEscape = 10,
    TitanAttackRanking = 11,
    ApplicationPending = 12,
    ApplicationAccepted = 13,
    ApplicationRejected = 14,
    SystemBroadCast = 15,
    GainBroadCast = 16,
    LeadershipTransfer = 17,
    MemberAppointment = 20,
    MemberNoLongerAppointment = 21,
};

// The gap a time-stamp row marks.
enum class PostTimeInterval : int32_t { HalfAnHour = 0, Day = 1, Week = 2 };

// The alliance on an invitation card.
struct ChatAlliance {
    std::string Position;      // "position"
    int32_t Flag = 0;          // "flag"
    std::string AllianceName;  // "alliance_name"
    int32_t Icon = 0;          // "icon"
};

// One line of a titan damage ranking.
struct PlayerTitanRankData {
    int32_t Damage = 0;
    int32_t Index = 0;  // 0-based place
    std::string PlayerName;
};

class ChatInfo {
public:
    static inline std::function<std::string()> GetLanguage;

    static std::string Language() { return GetLanguage ? GetLanguage() : std::string(); }

    std::string Id;                                      // "id"
    std::string PlayerId;                                // "player_id"
    std::string AllianceId;                              // "alliance_id"
    std::string Content;                                 // "content": a text, or a text key for some kinds
    int64_t PostTime = 0;                                // "posted_time"
    std::string KingdomId;                               // "kingdom_id"
    std::string _roomType;                               // "room_type"
    std::string _channelType;                            // "channel_type": "0", "1" or "2"
    std::string MinimumPosition;                         // "minimum_position"
    std::string _chatType;                               // "chat_type"
    std::string NickName;                                // "nickname"
    std::string Avatar;                                  // "avatar"
    int32_t Level = 0;                                   // "level"
    std::string AllianceName;                            // "alliance_name"
    std::map<std::string, std::string> ContentParams;    // "content_params", ordered by key
    std::string _systemMessageType;                      // "system_message_type"
    bool IsHide = false;                                 // "is_hide"
    std::map<std::string, bool> I18NKeyIndexes;          // "i18n_key_indexes"
    std::shared_ptr<::ChatAlliance> ChatAlliance;        // "chat_alliance"
    std::string YieldResultStr;                          // "yield_result"
    nlohmann::ordered_json TeamInfo;                     // "team_info"
    nlohmann::ordered_json TeamPower;                    // "team_power"
    std::shared_ptr<::BattleReplayLog> BattleReplayLog;  // "battle_replay_log"
    ::PostTimeInterval PostTimeInterval = ::PostTimeInterval::HalfAnHour;  // time-stamp rows only

    // The channel of _channelType; Null for a text that is not a channel number.
    GdsEnumChatChannel ChannelType() const;
    // The system kind of _systemMessageType: "0" to "17", "20" or "21"; Null for anything else.
    GdsEnumSystemMessageType SystemMessageType() const;
    // The kind of _chatType by the wire table; Null for an unknown text.
    GdsEnumMessageType ChatType() const;

    // Makes this message the rules row of the channel at time.
    void NewRules(int64_t time, GdsEnumChatChannel chatChannel);
    // Makes this message a time-stamp row of the channel at time.
    void NewTimeStamp(int64_t time, GdsEnumChatChannel chatChannel, ::PostTimeInterval postTimeInterval);

    // The display text: a broadcast's or notice's localised text with its parameters, else Content.
    std::string GetProcessMessage(int32_t fontSize) const;
    // The one-line preview: "[" system or sender "]" and the text or the shared kind's label.
    std::string GetAbbreviation(int32_t fontSize) const;
    // The ranking of a titan ranking notice: names under the even parameter keys, damages under the next odd
    // ones, highest damage first. A damage that is not an integer counts 0 and is logged.
    std::vector<PlayerTitanRankData> GetTitanRankingData() const;
    // The global settings' icon of the message's channel, else the first icon set; empty without any.
    std::string GetChannelIconPath() const;

    // Reads the members it knows; a member of the wrong type keeps its default. A value that is not an object
    // gives a message with every default.
    static std::shared_ptr<ChatInfo> FromJson(const nlohmann::ordered_json& json);

    static void ResetStaticFields() { GetLanguage = nullptr; }

private:
    void MakeClientRow(int64_t time, GdsEnumChatChannel chatChannel, std::string id, const char* chatType);
};
