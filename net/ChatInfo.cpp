#include "net/ChatInfo.h"

#include <type_traits>
#include <utility>

namespace {

using Json = nlohmann::ordered_json;

void Read(const Json& json, const char* key, std::string& field) {
    const auto it = json.find(key);
    if (it != json.end() && it->is_string()) field = it->get<std::string>();
}
template <class Number>
void Read(const Json& json, const char* key, Number& field) {
    const auto it = json.find(key);
    if (it != json.end() && it->is_number_integer()) field = it->get<Number>();
}
void Read(const Json& json, const char* key, bool& field) {
    const auto it = json.find(key);
    if (it != json.end() && it->is_boolean()) field = it->get<bool>();
}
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

}  // namespace

GdsEnumChatChannel ChatInfo::ChannelType() const {
    if (ChannelTypeText == "0") return GdsEnumChatChannel::Global;
    if (ChannelTypeText == "1") return GdsEnumChatChannel::Kingdom;
    if (ChannelTypeText == "2") return GdsEnumChatChannel::Alliance;
    return GdsEnumChatChannel::Null;
}

std::shared_ptr<ChatInfo> ChatInfo::FromJson(const nlohmann::ordered_json& json) {
    auto info = std::make_shared<ChatInfo>();
    if (!json.is_object()) return info;
    Read(json, "id", info->Id);
    Read(json, "player_id", info->PlayerId);
    Read(json, "alliance_id", info->AllianceId);
    Read(json, "content", info->Content);
    Read(json, "posted_time", info->PostTime);
    Read(json, "kingdom_id", info->KingdomId);
    Read(json, "room_type", info->RoomType);
    Read(json, "channel_type", info->ChannelTypeText);
    Read(json, "minimum_position", info->MinimumPosition);
    Read(json, "chat_type", info->ChatType);
    Read(json, "nickname", info->NickName);
    Read(json, "avatar", info->Avatar);
    Read(json, "level", info->Level);
    Read(json, "alliance_name", info->AllianceName);
    Read(json, "content_params", info->ContentParams);
    Read(json, "system_message_type", info->SystemMessageType);
    Read(json, "is_hide", info->IsHide);
    Read(json, "i18n_key_indexes", info->I18NKeyIndexes);
    Read(json, "yield_result", info->YieldResultStr);
    if (const auto it = json.find("chat_alliance"); it != json.end() && it->is_object()) {
        info->Alliance = std::make_shared<ChatAlliance>();
        Read(*it, "position", info->Alliance->Position);
        Read(*it, "flag", info->Alliance->Flag);
        Read(*it, "alliance_name", info->Alliance->AllianceName);
        Read(*it, "icon", info->Alliance->Icon);
    }
    if (const auto it = json.find("team_info"); it != json.end()) info->TeamInfo = *it;
    if (const auto it = json.find("team_power"); it != json.end()) info->TeamPower = *it;
    return info;
}
