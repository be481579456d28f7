// A chat message read from the chat server's JSON: every key to its field, the channel of its channel text,
// and members of the wrong type or a value that is no object read as the defaults.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "net/ChatInfo.h"

namespace {

using Json = nlohmann::ordered_json;

// Several numeric codes arrive as text and stay text in their fields, while level, flag, icon and
// team power are real JSON numbers.
TEST(ChatInfoTest, EveryKeyReadsIntoItsField) {
    const auto info = ChatInfo::FromJson(Json::parse(R"({
        "id": "m1", "player_id": "p1", "alliance_id": "a1", "content": "hi", "posted_time": 1700000000123,
        "kingdom_id": "k3", "room_type": "2", "channel_type": "2", "minimum_position": "3", "chat_type": "5",
        "nickname": "Nia", "avatar": "av9", "level": 41, "alliance_name": "Wolves",
        "content_params": {"b": "2", "a": "1"}, "system_message_type": "4", "is_hide": true,
        "i18n_key_indexes": {"a": true}, "chat_alliance": {"position": "1", "flag": 6, "alliance_name": "W", "icon": 2},
        "yield_result": "[]", "team_info": [1, 2], "team_power": 900})"));
    EXPECT_EQ(info->Id, "m1");
    EXPECT_EQ(info->PlayerId, "p1");
    EXPECT_EQ(info->AllianceId, "a1");
    EXPECT_EQ(info->Content, "hi");
    // The value is beyond the 32-bit range, so the field has to be 64 bits wide.
    EXPECT_EQ(info->PostTime, 1700000000123);
    EXPECT_EQ(info->KingdomId, "k3");
    EXPECT_EQ(info->_roomType, "2");
    // The typed channel is worked out from the stored text, which remains readable beside it.
    EXPECT_EQ(info->ChannelType(), GdsEnumChatChannel::Alliance);
    EXPECT_EQ(info->MinimumPosition, "3");
    EXPECT_EQ(info->_chatType, "5");
    EXPECT_EQ(info->ChatType(), GdsEnumMessageType::BroadCast);
    EXPECT_EQ(info->NickName, "Nia");
    EXPECT_EQ(info->Avatar, "av9");
    EXPECT_EQ(info->Level, 41);
    EXPECT_EQ(info->AllianceName, "Wolves");
    // The map sorts by key, so the document's order of b before a is not kept.
    EXPECT_EQ(info->ContentParams, (std::map<std::string, std::string>{{"a", "1"}, {"b", "2"}}));
    EXPECT_EQ(info->_systemMessageType, "4");
    EXPECT_EQ(info->SystemMessageType(), GdsEnumSystemMessageType::MemberProUpgrade);
    EXPECT_TRUE(info->IsHide);
    EXPECT_EQ(info->I18NKeyIndexes, (std::map<std::string, bool>{{"a", true}}));
    // The nested object is held by pointer, which stays null when the key has no object, so it
    // must be tested before use.
    ASSERT_NE(info->ChatAlliance, nullptr);
    EXPECT_EQ(info->ChatAlliance->Position, "1");
    EXPECT_EQ(info->ChatAlliance->Flag, 6);
    EXPECT_EQ(info->ChatAlliance->AllianceName, "W");
    EXPECT_EQ(info->ChatAlliance->Icon, 2);
    // The reward list stays unparsed text here, whereas team_info is kept as JSON.
    EXPECT_EQ(info->YieldResultStr, "[]");
    EXPECT_EQ(info->TeamInfo, Json::array({1, 2}));
    EXPECT_EQ(info->TeamPower, 900);
}

TEST(ChatInfoTest, WrongTypesAndOtherValuesKeepTheDefaults) {
    // Nothing is converted: the text "41" is no level and the number 1 is no true. A wrong member
    // costs only itself, and in content_params only the wrong entry is dropped.
    const auto wrong = ChatInfo::FromJson(Json::parse(
        R"({"id": 5, "level": "41", "is_hide": 1, "content_params": {"a": 1, "b": "2"}, "chat_alliance": "W"})"));
    EXPECT_EQ(wrong->Id, "");
    EXPECT_EQ(wrong->Level, 0);
    EXPECT_FALSE(wrong->IsHide);
    EXPECT_EQ(wrong->ContentParams, (std::map<std::string, std::string>{{"b", "2"}})) << "only the text values";
    EXPECT_EQ(wrong->ChatAlliance, nullptr);
    // An array, a text and null still give a message object with default fields, never a null
    // pointer.
    for (const Json& value : {Json::array({1}), Json("m1"), Json()}) EXPECT_EQ(ChatInfo::FromJson(value)->Id, "");

    struct Case {
        const char* text;
        GdsEnumChatChannel channel;
    };
    // The texts 0 to 2 name channels. Above and below that range, and for empty text, the result
    // is Null; empty text must not pass for 0, which would make it a global message.
    for (const Case c : {Case{"0", GdsEnumChatChannel::Global}, Case{"1", GdsEnumChatChannel::Kingdom},
                         Case{"2", GdsEnumChatChannel::Alliance}, Case{"3", GdsEnumChatChannel::Null},
                         Case{"", GdsEnumChatChannel::Null}, Case{"-1", GdsEnumChatChannel::Null}}) {
        ChatInfo info;
        info._channelType = c.text;
        EXPECT_EQ(info.ChannelType(), c.channel) << c.text;
    }
}

}  // namespace
