// The chat mirror's lists and the messages' texts: the display list with its rules row and time stamps at times
// around the day and week starts of UTC+8, the filters, the held-message operations, and every kind of message
// turned into its text and one-line preview. Messages are built from JSON rows here.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "features/alliance/chat/ChatData.h"
#include "features/hud/SmallChatItemCard.h"
#include "foundation/I18N.h"
#include "net/ChatInfo.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Widgets.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LogCapture.h"
#include "testsupport/PlayerDesignData.h"

namespace chat_data_test {

namespace {

using Json = nlohmann::ordered_json;
using Lines = std::vector<std::string>;
using C = GdsEnumChatChannel;

// Thursday 2027-01-07 12:00 in UTC+8, the start of that day, and of that week (Monday).
constexpr int64_t Now = 1799294400;
constexpr int64_t Day0 = 1799251200;
// Three whole days (259200 s) before Day0, so the times from Week0 up to Day0 run from Monday to
// Wednesday: this week, but not today. Cases for the middle gap rule keep both their times inside
// that range.
constexpr int64_t Week0 = 1798992000;

// Goes through FromJson, so the tests cover the parsing of a row too. The sender comes from the
// id: "a" is sent by "p-a" with the nickname "Na", the key and value a block list needs. The
// default channel "2" is Alliance; "1" is Kingdom and "0" is Global.
std::shared_ptr<ChatInfo> Message(const std::string& id, int64_t postTime, Json extra = Json::object(),
                                  const char* channel = "2") {
    Json row{{"id", id},        {"player_id", "p-" + id},  {"nickname", "N" + id},
             {"content", id},   {"posted_time", postTime}, {"channel_type", channel},
             {"chat_type", "1"}};
    // Extra fields are written after the defaults, so {{"content", "edited"}} replaces the content
    // instead of adding a second one. A caller that passes {} to reach the channel argument hands
    // over a null Json, whose begin equals its end, so nothing is added.
    for (auto it = extra.begin(); it != extra.end(); ++it) row[it.key()] = it.value();
    return ChatInfo::FromJson(row);
}

// "id@time" for a message, "stamp <interval>@time" for a stamp, "rules@time" for the rules row.
Lines Describe(const ChatData::ChatList& list) {
    // Indexed by the numeric value of PostTimeInterval, so the names have to keep the enum's
    // order, and a new interval needs its name here before a stamp of that kind can be described.
    static const char* intervals[] = {"HalfAnHour", "Day", "Week"};
    Lines lines;
    for (const auto& m : list) {
        std::string name = m->Id;
        if (m->ChatType() == GdsEnumMessageType::TimeStamp)
            name = std::string("stamp ") + intervals[static_cast<int>(m->PostTimeInterval)];
        else if (m->ChatType() == GdsEnumMessageType::ChatRules)
            name = "rules";
        lines.push_back(name + "@" + std::to_string(m->PostTime));
    }
    return lines;
}

std::string At(int64_t t) { return "@" + std::to_string(t); }

class ChatDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        chat = std::make_shared<ChatData>();
        chat->ResetChannels();
    }
    // The tests fill static state that outlives the mirror: translations, ChatInfo::GetLanguage,
    // and a handler on a ChatData event that refers to a local variable. The resets keep it from
    // reaching the next test.
    void TearDown() override {
        I18N::ResetStaticFields();
        ChatInfo::ResetStaticFields();
        ChatData::ResetStaticFields();
    }
    // Replaces the channel's whole list without going through AddMessage: no event is raised, no
    // message with the same id is looked for, and the order given is the order held, which the
    // filter test relies on.
    void Hold(C channel, const std::vector<std::shared_ptr<ChatInfo>>& messages) {
        chat->ChatMessageDictionary[channel] = messages;
    }

    std::shared_ptr<ChatData> chat;
    testsupport::LogCapture log;
};

}  // namespace

// ---- The display list.

TEST_F(ChatDataTest, StampsFollowTheGapRulesOfTodayThisWeekAndBefore) {
    // The gap that earns a stamp grows with age: 1800 s today, 21600 s earlier this week, while
    // before this week 21600 s is not enough and 86400 s is. The limit itself counts: Day0 + 3600
    // to Day0 + 5400 is exactly 1800 s and gets a stamp, 5399 gets none. A stamp bears the time of
    // the message after it, and the first message has no stamp.
    struct Case {
        const char* name;
        int64_t first, second;
        Lines expected;
    };
    const int64_t lastWeek = Week0 - 3 * 86400;
    const Case cases[] = {
        {"today, half an hour apart",
         Day0 + 3600,
         Day0 + 5400,
         {"a" + At(Day0 + 3600), "stamp HalfAnHour" + At(Day0 + 5400), "b" + At(Day0 + 5400)}},
        {"today, a second short", Day0 + 3600, Day0 + 5399, {"a" + At(Day0 + 3600), "b" + At(Day0 + 5399)}},
        {"earlier this week, six hours apart",
         Week0 + 3600,
         Week0 + 3600 + 21600,
         {"a" + At(Week0 + 3600), "stamp Day" + At(Week0 + 25200), "b" + At(Week0 + 25200)}},
        {"earlier this week, a second short",
         Week0 + 3600,
         Week0 + 25199,
         {"a" + At(Week0 + 3600), "b" + At(Week0 + 25199)}},
        {"before this week, six hours apart",
         lastWeek,
         lastWeek + 21600,
         {"a" + At(lastWeek), "b" + At(lastWeek + 21600)}},
        {"before this week, a day apart",
         lastWeek,
         lastWeek + 86400,
         {"a" + At(lastWeek), "stamp Week" + At(lastWeek + 86400), "b" + At(lastWeek + 86400)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hold(C::Alliance, {Message("a", c.first), Message("b", c.second)});
        EXPECT_EQ(Describe(chat->GetFilterMessagesAndRules(C::Alliance, std::nullopt, 20, Now, "0")), c.expected);
    }
}

TEST_F(ChatDataTest, TheRulesRowIsOneObjectForGlobalAndKingdomListsWithoutAGivenList) {
    Hold(C::Kingdom, {Message("k", Now - 60, {}, "1")});
    Hold(C::Global, {Message("g", Now - 60, {}, "0")});
    Hold(C::Alliance, {Message("a", Now - 60)});

    const ChatData::ChatList kingdom = chat->GetFilterMessagesAndRules(C::Kingdom, std::nullopt, 20, Now, "0");
    EXPECT_EQ(Describe(kingdom), (Lines{"k" + At(Now - 60), "rules" + At(Now)}));
    // With the clock 5 s further on, a row made anew would be another object with the time Now +
    // 5. The row seen under Global is thus the very one made for Kingdom, still with its first
    // time.
    const ChatData::ChatList global = chat->GetFilterMessagesAndRules(C::Global, std::nullopt, 20, Now + 5, "0");
    ASSERT_EQ(global.size(), 2u);
    EXPECT_EQ(global.back(), kingdom.back()) << "made once per mirror, at its first time";
    EXPECT_EQ(Describe(chat->GetFilterMessagesAndRules(C::Alliance, std::nullopt, 20, Now, "0")),
              (Lines{"a" + At(Now - 60)}));

    ChatData::ChatList given = {Message("k2", Now - 30, {}, "1")};
    EXPECT_EQ(Describe(chat->GetFilterMessagesAndRules(C::Kingdom, std::nullopt, 20, Now, "0", &given)),
              (Lines{"k2" + At(Now - 30)}))
        << "no rules row with a given list";
}

TEST_F(ChatDataTest, AGivenListIsFilteredInPlaceAndAStampSortsBeforeItsMessage) {
    Dict<std::string> blocked;
    blocked.insert_or_assign("p-b", "Nb");
    // The three middle rows each fall to another rule: b to the block list, h to is_hide, o to its
    // minimum_position "1" against the "2" passed below. They also show that gaps are measured
    // after filtering: a to c is 2000 s and earns the stamp, while o to c is 1700 s and would not.
    ChatData::ChatList given = {Message("a", Day0 + 100), Message("b", Day0 + 200),
                                Message("h", Day0 + 300, {{"is_hide", true}}),
                                Message("o", Day0 + 400, {{"minimum_position", "1"}}), Message("c", Day0 + 2100)};
    const ChatData::ChatList result = chat->GetFilterMessagesAndRules(C::Alliance, blocked, 20, Now, "2", &given);
    EXPECT_EQ(Describe(given),
              (Lines{"a" + At(Day0 + 100), "stamp HalfAnHour" + At(Day0 + 2100), "c" + At(Day0 + 2100)}))
        << "blocked, hidden and officers' rows leave the caller's list; the stamp joins it";
    EXPECT_EQ(Describe(result), Describe(given));
}

TEST_F(ChatDataTest, TheFilterKeepsTheLastVisibleMessagesInHeldOrder) {
    ChatData::ChatList held;
    for (int i = 0; i < 25; ++i) held.push_back(Message("m" + std::to_string(i), Now - 100 + i));
    // Makes 26 held messages, 25 of them visible. The hidden one lies among the last 20 held, so
    // if it counted against the limit there would be 19 rows starting at m6. The expected 20 rows
    // from m5 on show that the limit counts visible messages.
    held.insert(held.begin() + 10, Message("hidden", Now, {{"is_hide", true}}));
    Hold(C::Alliance, held);
    const ChatData::ChatList shown = chat->GetFilterMessages(C::Alliance, std::nullopt, 20, "0");
    ASSERT_EQ(shown.size(), 20u);
    EXPECT_EQ(shown.front()->Id, "m5");
    EXPECT_EQ(shown.back()->Id, "m24");
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_LT(shown[i - 1]->PostTime, shown[i]->PostTime);

    Dict<std::string> blocked;
    blocked.insert_or_assign("p-m3", "Nm3");
    // The opposite selection: the blocked senders' rows are what comes back. m3 lies outside the
    // last 20 shown above, so the search covers the whole held list.
    const ChatData::ChatList rows = chat->GetBlockPlayersMessages(C::Alliance, blocked);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->Id, "m3");
    EXPECT_TRUE(chat->GetBlockPlayersMessages(C::Alliance, std::nullopt).empty());
}

TEST_F(ChatDataTest, HeldMessagesAreFoundReplacedRemovedAndCounted) {
    int added = 0;
    // Raised once for each AddMessage below, four times in all, so also when a message replaces
    // one with the same id and when the channel is not the Alliance one.
    ChatData::OnAddAllianceMessage.Add([&] { ++added; });
    chat->AddMessage(Message("a", 100));
    chat->AddMessage(Message("b", 200));
    const auto replacement = Message("a", 150, {{"content", "edited"}});
    chat->AddMessage(replacement);
    chat->AddMessage(Message("x", 300, {}, "7"));  // a channel without a list
    EXPECT_EQ(added, 4);
    EXPECT_EQ(Describe(chat->ChatMessageDictionary[C::Alliance]), (Lines{"a@150", "b@200"}));
    EXPECT_EQ(chat->GetChatById("a", C::Alliance), replacement);
    EXPECT_EQ(chat->GetChatById("a", C::Kingdom), nullptr);
    // The probe is a new object with time 0, so a message is found by its id and channel, not by
    // pointer or time.
    EXPECT_EQ(chat->GetMessageIndex(*Message("b", 0)), 1);
    EXPECT_EQ(chat->GetMessageIndex(*Message("b", 0, {}, "1")), -1) << "looked up in its own channel";
    // Counts the Alliance messages posted strictly after the time: for 150 just b at 200, for 149
    // also a at 150. x at 300 is not counted.
    EXPECT_EQ(chat->GetNewAllianceApply(150), 1);
    EXPECT_EQ(chat->GetNewAllianceApply(149), 2);

    chat->RemoveMessage("a", C::Alliance);
    EXPECT_EQ(Describe(chat->ChatMessageDictionary[C::Alliance]), (Lines{"b@200"}));
    chat->ClearMessages(C::Alliance);
    EXPECT_TRUE(chat->ChatMessageDictionary[C::Alliance].empty());
    chat->ChatMessageDictionary.clear();
    EXPECT_EQ(chat->GetNewAllianceApply(0), 0);
    EXPECT_EQ(chat->GetMessageIndex(*Message("b", 0)), -1);
}

// ---- Kinds and texts.

TEST_F(ChatDataTest, WireTextsGiveTheKindsAndSystemTypes) {
    struct Case {
        const char* text;
        GdsEnumMessageType kind;
    };
    for (const Case c :
         {Case{"1", GdsEnumMessageType::ChatMessage}, Case{"5", GdsEnumMessageType::BroadCast},
          Case{"6", GdsEnumMessageType::AllianceInvitationCard}, Case{"7", GdsEnumMessageType::ShareCard},
          Case{"8", GdsEnumMessageType::TeamShare}, Case{"99", GdsEnumMessageType::TimeStamp},
          Case{"20", GdsEnumMessageType::Null}, Case{"", GdsEnumMessageType::Null}}) {
        ChatInfo info;
        info._chatType = c.text;
        EXPECT_EQ(info.ChatType(), c.kind) << c.text;
    }
    struct System {
        const char* text;
        int32_t value;
    };
    // The known values have gaps: 17 and 20 are accepted and 18 is not, so a plain range check
    // would not do. Empty text or text that is no number gives -1 as well.
    for (const System c : {System{"0", 0}, System{"17", 17}, System{"18", -1}, System{"20", 20}, System{"21", 21},
                           System{"22", -1}, System{"07", -1}, System{"x", -1}, System{"", -1}}) {
        ChatInfo info;
        info._systemMessageType = c.text;
        EXPECT_EQ(static_cast<int32_t>(info.SystemMessageType()), c.value) << c.text;
    }
    ChatInfo rules, stamp;
    rules.NewRules(Now, C::Global);
    stamp.NewTimeStamp(Now, C::Kingdom, PostTimeInterval::Day);
    // The first 36 characters, the length of a UUID's text, differ between the two rows. What
    // follows is the channel's name for rules and the time for a stamp. substr throws if an id is
    // shorter than 36.
    EXPECT_EQ(rules.Id.substr(36), "Global");
    EXPECT_EQ(rules._channelType, "0");
    EXPECT_EQ(stamp.Id.substr(36), std::to_string(Now));
    EXPECT_EQ(stamp._channelType, "1");
    EXPECT_EQ(stamp.ChatType(), GdsEnumMessageType::TimeStamp);
    EXPECT_NE(rules.Id.substr(0, 36), stamp.Id.substr(0, 36));
}

TEST_F(ChatDataTest, EachKindOfMessageBecomesItsText) {
    I18N::Dictionary()["ui_chat_message_6"] = "{0} is now {1}";
    I18N::Dictionary()["ui_chat_message_20"] = "{0} became {1}";
    I18N::Dictionary()["ui_chat_message_0"] = "{0} joined ({1})";
    I18N::Dictionary()["key_flag"] = "The flag";
    I18N::Dictionary()["key_elder"] = "Elder";
    I18N::Dictionary()["gain_text"] = "{0} won {1}";
    I18N::Dictionary()["item_gem"] = "a gem";
    I18N::Dictionary()["ui_chat_system"] = "System";
    I18N::Dictionary()["ui_team_share"] = "shared a team";
    I18N::Dictionary()["ui_battle_share"] = "shared a battle";
    ChatInfo::GetLanguage = [] { return std::string("de"); };

    struct Case {
        const char* name;
        Json row;
        std::string text;
        std::string abbreviation;
    };
    const Json broadcast{{"chat_type", "5"}, {"system_message_type", "15"}, {"content", "fallback"}};
    Json languages = broadcast;
    // "fr" stands first and ordered_json keeps that order, so the expected "hello" shows that the
    // fallback is "en" and not the first language listed.
    languages["content_params"] = {{"fr", "salut"}, {"en", "hello"}};
    Json french = languages;
    french["content_params"]["de"] = "hallo";
    // Where one of two parameters is translated, both get the same key, so the text shows which
    // one it was: those marked in i18n_key_indexes for a gain broadcast, parameter 0 for a setting
    // notice, parameter 1 for an appointment. "another notice" lists "1" before "0", so values are
    // placed by key, not by position. In the preview of a shared team or battle a translated label
    // replaces the content.
    const Case cases[] = {
        {"a broadcast without the reader's language", languages, "hello", "[System]hello"},
        {"a broadcast in the reader's language", french, "hallo", "[System]hallo"},
        {"a broadcast without texts", broadcast, "fallback", "[System]fallback"},
        {"a gain broadcast",
         {{"chat_type", "5"},
          {"system_message_type", "16"},
          {"content", "gain_text"},
          {"content_params", {{"0", "item_gem"}, {"1", "item_gem"}}},
          {"i18n_key_indexes", {{"1", true}}}},
         "item_gem won a gem",
         "[System]item_gem won a gem"},
        {"a setting notice",
         {{"chat_type", "2"}, {"system_message_type", "6"}, {"content_params", {{"0", "key_flag"}, {"1", "key_flag"}}}},
         "The flag is now key_flag",
         "[System]The flag is now key_flag"},
        {"an appointment notice",
         {{"chat_type", "2"},
          {"system_message_type", "20"},
          {"content_params", {{"0", "key_elder"}, {"1", "key_elder"}}}},
         "key_elder became Elder",
         "[System]key_elder became Elder"},
        {"another notice",
         {{"chat_type", "2"}, {"system_message_type", "0"}, {"content_params", {{"1", "b"}, {"0", "a"}}}},
         "a joined (b)",
         "[System]a joined (b)"},
        {"a shared team", {{"chat_type", "8"}, {"nickname", "Ann"}, {"content", "team"}}, "team", "[Ann]shared a team"},
        {"a shared battle",
         {{"chat_type", "9"}, {"nickname", "Ann"}, {"content", "log"}},
         "log",
         "[Ann]shared a battle"},
        {"a player's text", {{"chat_type", "1"}, {"nickname", "Bo"}, {"content", "gg"}}, "gg", "[Bo]gg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto info = ChatInfo::FromJson(c.row);
        EXPECT_EQ(info->GetProcessMessage(24), c.text);
        EXPECT_EQ(info->GetAbbreviation(24), c.abbreviation);
    }
    ChatInfo::GetLanguage = nullptr;
    EXPECT_EQ(ChatInfo::FromJson(languages)->GetProcessMessage(24), "fallback") << "no language source";

    // The HUD's chat line shows the message's own preview.
    testsupport::EngineHarness h;
    testsupport::PlayerDesignData data;
    data.Load();
    engine::Node* line = h.Engine().CreateScene("Chat")->CreateRoot("Line");
    auto* card = line->AddComponent<SmallChatItemCard>();
    card->MessageText = line->AddComponent<engine::Text>();
    // Index 4 is the setting notice; a case inserted before it changes which message the card
    // shows.
    const auto notice = ChatInfo::FromJson(cases[4].row);
    card->SetData(notice);
    EXPECT_EQ(card->MessageText->text, notice->GetAbbreviation(24));
}

TEST_F(ChatDataTest, ATitanRankingListsNamesByDamageAndCountsABadDamageAsZero) {
    struct Case {
        const char* name;
        Json params;
        Lines expected;
        bool logged;
    };
    // Parameters come in pairs, a name under an even key and its damage under the next. The lines
    // are sorted by falling damage and then numbered from 0: Bo with 50 gets 0, Ann with 30 gets
    // 1. An empty name drops its pair before the numbering, so Bo gets 0 although the nameless 90
    // is higher.
    const Case cases[] = {
        {"two players", {{"0", "Ann"}, {"1", "30"}, {"2", "Bo"}, {"3", "50"}}, {"Bo 50 0", "Ann 30 1"}, false},
        {"an empty name is skipped", {{"0", ""}, {"1", "90"}, {"2", "Bo"}, {"3", "5"}}, {"Bo 5 0"}, false},
        {"a damage that is no integer",
         {{"0", "Ann"}, {"1", "lots"}, {"2", "Bo"}, {"3", "5"}},
         {"Bo 5 0", "Ann 0 1"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The capture lasts for the whole test, so without this an error logged in one case would
        // be counted again in the next.
        log.Clear();
        const auto info = ChatInfo::FromJson(Json{{"content_params", c.params}});
        Lines lines;
        for (const PlayerTitanRankData& line : info->GetTitanRankingData())
            lines.push_back(line.PlayerName + " " + std::to_string(line.Damage) + " " + std::to_string(line.Index));
        EXPECT_EQ(lines, c.expected);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), c.logged ? 1u : 0u);
    }
}

}  // namespace chat_data_test
