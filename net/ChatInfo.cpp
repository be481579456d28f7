/*
 * Reads chat messages from JSON, makes the client's own rows, and turns both into display text.
 * FromJson and MakeClientRow keep the channel and chat type as wire text; ChannelType,
 * SystemMessageType and ChatType interpret that text each time they are asked, with Null for
 * anything unknown. GetProcessMessage picks the wording from those types and the content
 * parameters, and GetAbbreviation puts a sender or system label before it. The ranking and icon
 * helpers work from the same fields.
 */
#include "net/ChatInfo.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "base/NumberParse.h"
#include "foundation/I18N.h"
#include "foundation/Utility.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/store/GdsManager.h"
#include "net/EngineGuid.h"
#include "net/records/BattleLog.h"
#include "platform/engine/Log.h"

namespace {

using Json = nlohmann::ordered_json;

// The Read overloads share one rule: a missing key or a value of another type leaves the field at
// its default, so one odd entry cannot fail the whole message.
void Read(const Json& json, const char* key, std::string& field) {
    const auto it = json.find(key);
    if (it != json.end() && it->is_string()) field = it->get<std::string>();
}
// Takes whole JSON numbers only; 3.0 and "3" are both passed over. Strings and booleans go to the
// plain overloads, which win over this template.
template <class Number>
void Read(const Json& json, const char* key, Number& field) {
    const auto it = json.find(key);
    if (it != json.end() && it->is_number_integer()) field = it->get<Number>();
}
void Read(const Json& json, const char* key, bool& field) {
    const auto it = json.find(key);
    if (it != json.end() && it->is_boolean()) field = it->get<bool>();
}
// Entries are judged one by one, so a value of the wrong type is dropped and its neighbours are
// kept.
template <class Value>
void Read(const Json& json, const char* key, std::map<std::string, Value>& field) {
    const auto it = json.find(key);
    if (it == json.end() || !it->is_object()) return;
    for (const auto& [name, value] : it->items()) {
        Value read{};
        if constexpr (std::is_same_v<Value, bool>) {
            if (!value.is_boolean()) continue;
            read = value.template get<bool>();
        } else {
            if (!value.is_string()) continue;
            read = value.template get<std::string>();
        }
        field[name] = std::move(read);
    }
}

// The value of a parameter; empty when it is missing.
std::string Param(const std::map<std::string, std::string>& params, const std::string& key) {
    const auto it = params.find(key);
    return it != params.end() ? it->second : std::string();
}

std::string Localised(const std::map<std::string, std::string>& params, const std::string& key) {
    return I18N::GetString(Param(params, key));
}

}  // namespace

// Compares the exact wire text. MakeClientRow writes the enum's number into the same field, so the
// enum values and these digits have to agree for client rows to find their channel.
GdsEnumChatChannel ChatInfo::ChannelType() const {
    if (_channelType == "0") return GdsEnumChatChannel::Global;
    if (_channelType == "1") return GdsEnumChatChannel::Kingdom;
    if (_channelType == "2") return GdsEnumChatChannel::Alliance;
    return GdsEnumChatChannel::Null;
}

GdsEnumSystemMessageType ChatInfo::SystemMessageType() const {
    const std::optional<int32_t> number = base::TryParseInt32(_systemMessageType);
    // Printing the number back and comparing admits only the plain spelling: "5" passes, while
    // "05" or "+5" gives Null.
    if (!number || std::to_string(*number) != _systemMessageType) return GdsEnumSystemMessageType::Null;
    // Only 0 to 17, 20 and 21 are accepted, so "18" gives Null. A new message type has to be let
    // in here as well.
    if ((*number >= 0 && *number <= 17) || *number == 20 || *number == 21)
        return static_cast<GdsEnumSystemMessageType>(*number);
    return GdsEnumSystemMessageType::Null;
}

GdsEnumMessageType ChatInfo::ChatType() const {
    using T = GdsEnumMessageType;
    static const std::map<std::string, T, std::less<>> wire = {
        {"1", T::ChatMessage}, {"2", T::SystemNotification}, {"3", T::Application},
        {"4", T::ChatRules},   {"5", T::BroadCast},          {"6", T::AllianceInvitationCard},
        {"7", T::ShareCard},   {"8", T::TeamShare},          {"9", T::ShareBattleLog},
        {"99", T::TimeStamp},
    };
    const auto it = wire.find(_chatType);
    return it != wire.end() ? it->second : T::Null;
}

// Resets the whole row before filling it, so a reused object keeps nothing of its former message.
// Callers must set further fields after this call. The id is taken by value, so it survives the
// reset.
void ChatInfo::MakeClientRow(int64_t time, GdsEnumChatChannel chatChannel, std::string id, const char* chatType) {
    *this = ChatInfo();
    Id = std::move(id);
    PostTime = time;
    _channelType = std::to_string(static_cast<int32_t>(chatChannel));
    _chatType = chatType;
}

void ChatInfo::NewRules(int64_t time, GdsEnumChatChannel chatChannel) {
    std::string name;
    switch (chatChannel) {
        case GdsEnumChatChannel::Global:
            name = "Global";
            break;
        case GdsEnumChatChannel::Kingdom:
            name = "Kingdom";
            break;
        case GdsEnumChatChannel::Alliance:
            name = "Alliance";
            break;
        case GdsEnumChatChannel::Null:
            name = "Null";
            break;
    }
    // The fresh GUID keeps the ids of repeated rules rows apart; "4" is what ChatType reads as
    // ChatRules.
    MakeClientRow(time, chatChannel, NewEngineGuid() + name, "4");
}

void ChatInfo::NewTimeStamp(int64_t time, GdsEnumChatChannel chatChannel, ::PostTimeInterval postTimeInterval) {
    MakeClientRow(time, chatChannel, NewEngineGuid() + std::to_string(time), "99");
    // Set after MakeClientRow, whose reset would otherwise wipe it.
    PostTimeInterval = postTimeInterval;
}

// Content is the starting text and stays in place for ordinary messages and for broadcasts that no
// branch handles. System notifications ignore it and build their text key from the type number:
// type 5 uses "ui_chat_message_5".
std::string ChatInfo::GetProcessMessage(int32_t fontSize) const {
    using S = GdsEnumSystemMessageType;
    std::string text = Content;
    const S system = SystemMessageType();
    if (ChatType() == GdsEnumMessageType::BroadCast) {
        if (system == S::GainBroadCast) {
            std::vector<base::FormatArg> args;
            // Arguments follow the map's key order. A key's mere presence in I18NKeyIndexes marks
            // its value as a text key to be localised; the value stored there is not looked at.
            for (const auto& [key, value] : ContentParams)
                args.emplace_back(I18NKeyIndexes.contains(key) ? I18N::GetString(value) : value);
            text = I18N::GetString(Content, args);
        } else if (system == S::SystemBroadCast && GetLanguage && !ContentParams.empty()) {
            // The text of the current language, else of the first language; a broadcast without texts shows
            // its content.
            const auto it = ContentParams.find(GetLanguage());
            text = it != ContentParams.end() ? it->second : ContentParams.begin()->second;
        }
    } else if (ChatType() == GdsEnumMessageType::SystemNotification) {
        std::vector<base::FormatArg> args;
        // Which parameter is a text key depends on the type: the first for a changed setting, the
        // second for an appointment. The rest are inserted as they are.
        if (system == S::SettingModify) {
            args = {Localised(ContentParams, "0"), Param(ContentParams, "1")};
        } else if (system == S::MemberAppointment || system == S::MemberNoLongerAppointment) {
            args = {Param(ContentParams, "0"), Localised(ContentParams, "1")};
        } else {
            for (const auto& [key, value] : ContentParams) args.emplace_back(value);
        }
        text = I18N::GetString("ui_chat_message_" + std::to_string(static_cast<int32_t>(system)), args);
    }
    return Foundation::Utility::SetSpace(text, fontSize);
}

// System rows carry a common label instead of a nickname. Shared teams and battle logs show a
// fixed phrase, so their content is not processed here.
std::string ChatInfo::GetAbbreviation(int32_t fontSize) const {
    switch (ChatType()) {
        case GdsEnumMessageType::SystemNotification:
        case GdsEnumMessageType::BroadCast:
            return "[" + I18N::GetString("ui_chat_system") + "]" + GetProcessMessage(fontSize);
        case GdsEnumMessageType::TeamShare:
            return "[" + NickName + "]" + I18N::GetString("ui_team_share");
        case GdsEnumMessageType::ShareBattleLog:
            return "[" + NickName + "]" + I18N::GetString("ui_battle_share");
        default:
            return "[" + NickName + "]" + GetProcessMessage(fontSize);
    }
}

// Parameters come in pairs, the name at an even number and the damage at the next. {"0": "A", "1":
// "50", "2": "B", "3": "70"} gives B with Index 0, then A with Index 1. Looking them up by number
// matters because the map's text order puts "10" before "2".
std::vector<PlayerTitanRankData> ChatInfo::GetTitanRankingData() const {
    std::vector<PlayerTitanRankData> lines;
    for (size_t i = 0; i < ContentParams.size(); i += 2) {
        PlayerTitanRankData line;
        line.PlayerName = Param(ContentParams, std::to_string(i));
        // A pair without a name yields no line, while a damage that does not parse keeps its line
        // and is logged.
        if (line.PlayerName.empty()) continue;
        const std::string damage = Param(ContentParams, std::to_string(i + 1));
        if (const std::optional<int32_t> number = base::TryParseInt32(damage)) {
            line.Damage = *number;
        } else {
            engine::Log::Error("ChatInfo::GetTitanRankingData: the damage \"" + damage + "\" of " + line.PlayerName +
                               " in message " + Id + " is not an integer; it counts 0");
        }
        lines.push_back(std::move(line));
    }
    // The stable sort leaves players with equal damage in parameter order.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const PlayerTitanRankData& a, const PlayerTitanRankData& b) { return a.Damage > b.Damage; });
    // Positions are known only after sorting and count from 0.
    for (size_t i = 0; i < lines.size(); ++i) lines[i].Index = static_cast<int32_t>(i);
    return lines;
}

std::string ChatInfo::GetChannelIconPath() const {
    const GdsSetting* setting = GdsManager::GdsSetting();
    if (!setting || !setting->Chat || !setting->Chat->ChannelIcon) return {};
    const auto& icons = *setting->Chat->ChannelIcon;
    auto it = icons.find(ChannelType());
    if (it != icons.end() && !it->second.empty()) return it->second;
    // A channel without an icon borrows the first non-empty path in the map; the result is empty
    // only if there is none at all.
    for (const auto& [channel, path] : icons)
        if (!path.empty()) return path;
    return {};
}

// Never returns null: input that is not an object gives a default row.
std::shared_ptr<ChatInfo> ChatInfo::FromJson(const nlohmann::ordered_json& json) {
    auto info = std::make_shared<ChatInfo>();
    if (!json.is_object()) return info;
    Read(json, "id", info->Id);
    Read(json, "player_id", info->PlayerId);
    Read(json, "alliance_id", info->AllianceId);
    Read(json, "content", info->Content);
    Read(json, "posted_time", info->PostTime);
    Read(json, "kingdom_id", info->KingdomId);
    Read(json, "room_type", info->_roomType);
    Read(json, "channel_type", info->_channelType);
    Read(json, "minimum_position", info->MinimumPosition);
    Read(json, "chat_type", info->_chatType);
    Read(json, "nickname", info->NickName);
    Read(json, "avatar", info->Avatar);
    Read(json, "level", info->Level);
    Read(json, "alliance_name", info->AllianceName);
    Read(json, "content_params", info->ContentParams);
    Read(json, "system_message_type", info->_systemMessageType);
    Read(json, "is_hide", info->IsHide);
    Read(json, "i18n_key_indexes", info->I18NKeyIndexes);
    Read(json, "yield_result", info->YieldResultStr);
    // ChatAlliance is created only when the object is present, so its pointer must be tested
    // before use.
    if (const auto it = json.find("chat_alliance"); it != json.end() && it->is_object()) {
        info->ChatAlliance = std::make_shared<::ChatAlliance>();
        Read(*it, "position", info->ChatAlliance->Position);
        Read(*it, "flag", info->ChatAlliance->Flag);
        Read(*it, "alliance_name", info->ChatAlliance->AllianceName);
        Read(*it, "icon", info->ChatAlliance->Icon);
    }
    // Both team values are copied unchecked, whatever their JSON type, so their readers must check
    // the shape.
    if (const auto it = json.find("team_info"); it != json.end()) info->TeamInfo = *it;
    if (const auto it = json.find("team_power"); it != json.end()) info->TeamPower = *it;
    if (const auto it = json.find("battle_replay_log"); it != json.end() && it->is_object()) {
        // The conversion throws on a malformed log. Catching it here loses only the replay and
        // keeps the message; Id has been read by now, so the log entry can name it.
        try {
            info->BattleReplayLog = std::make_shared<::BattleReplayLog>(it->get<::BattleReplayLog>());
        } catch (const std::exception& e) {
            engine::Log::Error("ChatInfo::FromJson: the battle replay log of message " + info->Id +
                               " is unreadable and is left out: " + e.what());
        }
    }
    return info;
}
