// The chat commands end to end: the real command pipeline over the websocket transport against the loopback game
// server (requests recorded with their keys in order, pages, pushes and refusals scripted), the real push
// listener, and the real response routing for the setting pairs, the login and leaving an alliance.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/alliance/chat/ChatCommands.h"
#include "features/alliance/chat/ChatData.h"
#include "features/alliance/chat/tests/AllianceChatServerFixture.h"
#include "features/alliance/commands/AllianceCommands.h"
#include "features/alliance/commands/UserAllianceCommands.h"
#include "net/records/GetMessageInfo.h"
#include "platform/engine/Files.h"
#include "ui/respond/AllianceChatRoutes.h"

namespace {

using namespace alliance_chat_test;
using L = ViewRespondListener;
using C = GdsEnumChatChannel;
using Fault = testsupport::GameServer::Fault;
using FaultKind = testsupport::GameServer::FaultKind;

// Builds one message as the server would send it. The id doubles as the content, and the sender is
// "s-" plus the id, so it never equals the player "p1". Keys in extra are written last and
// therefore override the defaults, as the applications do with chat_type "3".
Json Row(const std::string& id, const char* channel = "1", Json extra = Json::object()) {
    Json row{{"id", id}, {"player_id", "s-" + id}, {"content", id}, {"channel_type", channel}, {"chat_type", "1"}};
    for (auto it = extra.begin(); it != extra.end(); ++it) row[it.key()] = it.value();
    return row;
}

// Reduces a message list to its ids in order, so one comparison checks content, order and the
// absence of duplicates.
std::vector<std::string> Ids(const std::vector<std::shared_ptr<ChatInfo>>& list) {
    std::vector<std::string> ids;
    for (const auto& m : list) ids.push_back(m->Id);
    return ids;
}

class ChatCommandsTest : public ServerFixture {
protected:
    // Builds the mirror by hand instead of through the login, so a test starts with no page
    // requests on record. It must be installed as ChatDataInstance, because the routing and the
    // push listener have to work on the same object the tests inspect.
    void SetUp() override {
        Start(R"({"id": "p1", "level": 5, "update_time": 1000, "alliance_id": "a7", "chat_channel_type": 1})");
        RegisterAllianceCommands();
        RegisterChatCommands();
        RegisterAllianceChatRoutes();
        chat = std::make_shared<ChatData>();
        chat->UserId = "p1";
        chat->UpdateTime = Now;
        chat->ResetChannels();
        UserDataUpdateManager::ChatDataInstance = chat;
    }
    void TearDown() override {
        // The static state of ChatData outlives a test object, so it is reset here once the base
        // fixture is down; otherwise one test's state would reach the next.
        ServerFixture::TearDown();
        ChatData::ResetStaticFields();
    }
    // Replaces what a channel holds without any request. The first row becomes the front of the
    // list, which is the message the next page request names in chat_id.
    void Hold(C channel, std::vector<Json> rows) {
        auto& list = chat->ChatMessageDictionary[channel];
        list.clear();
        for (const Json& row : rows) list.push_back(ChatInfo::FromJson(row));
    }
    std::shared_ptr<GetMessageInfo> LastPage() const { return lastInfo.As<GetMessageInfo>(); }

    std::shared_ptr<ChatData> chat;
};

}  // namespace

// ---- The mirror's requests and the pages.

TEST_F(ChatCommandsTest, InitAsksTheFirstPagesOfTheChosenChannelAndOfTheAlliance) {
    struct Case {
        const char* name;
        C channel;
        const char* allianceId;
        Trace channels;  // the "channel_type" of each "read_chat"
    };
    // The cases share one mirror, so their order matters: the last passes Null and expects channel
    // "0" only because the case before it chose Global. Kingdom with an alliance asks two pages,
    // while Alliance itself asks just one, not the same page twice.
    const Case cases[] = {
        {"Kingdom in an alliance", C::Kingdom, "a7", {"1", "2"}},
        {"Alliance in an alliance", C::Alliance, "a7", {"2"}},
        {"Global without an alliance", C::Global, "", {"0"}},
        {"Null keeps the stored channel", C::Null, "", {"0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = server.Requests().size();
        // Raised beforehand to show that Init lowers it. The check follows at once, before any
        // answer is awaited, so the first pages do not hold the flag up either.
        chat->IsLoadingForNewMessage = true;
        chat->Init(Now, "p1", c.allianceId, c.channel);
        EXPECT_FALSE(chat->IsLoadingForNewMessage);
        EXPECT_EQ(chat->ChatMessageDictionary.size(), 4u);
        EXPECT_EQ(chat->IsAllDictionary.size(), 4u);
        // Settle takes the running total of requests in the test, not the number of new ones,
        // hence the addition of the count taken before Init.
        Settle(before + c.channels.size());
        Trace channels;
        const auto requests = server.Requests();
        for (size_t i = before; i < requests.size(); ++i) {
            const auto& request = requests[i];
            // Comparing the dumped text checks the key order as well as the values. The channel is
            // copied from the request itself here, since the list collected below checks it. Init
            // asks for 3 messages, while the later page requests ask for 20.
            EXPECT_EQ(request.parameters.dump(), R"({"time":1000,"player_id":"p1","channel_type":")" +
                                                     request.parameters.at("channel_type").get<std::string>() +
                                                     R"(","chat_id":"init","chat_count":3})");
            channels.push_back(request.parameters.at("channel_type"));
        }
        EXPECT_EQ(channels, c.channels);
    }
    const size_t before = server.Requests().size();
    // With neither a stored channel nor an alliance there is no channel to ask for. A few frames
    // are stepped so that a request sent by mistake would have time to show up.
    std::make_shared<ChatData>()->Init(Now, "p1", "", C::Null);
    h.StepFrames(5);
    EXPECT_EQ(server.Requests().size(), before) << "a fresh mirror without a channel asks nothing";
}

TEST_F(ChatCommandsTest, APagePutsItsNewMessagesInFrontAndMarksTheExhaustedHistory) {
    Hold(C::Kingdom, {Row("old1"), Row("old2")});
    // The answer depends on the message the client names: after "old1" a page mixing new, hidden
    // and already held rows, after "new1" only held ones, and for anything else, such as "init",
    // an empty page.
    server.Reply("read_chat", [](const testsupport::GameServer::Request& request) {
        const std::string from = request.parameters.at("chat_id");
        if (from == "old1")
            return Json{{"chat_messages", Json::array({Row("new1"), Row("new2"), Row("gone", "1", {{"is_hide", true}}),
                                                       Row("new3"), Row("old2")})}};
        if (from == "new1") return Json{{"chat_messages", Json::array({Row("old1"), Row("new2")})}};
        return Json{{"chat_messages", Json::array()}};
    });

    chat->GetNewMessage(Now, C::Kingdom);
    Settle(1);
    EXPECT_EQ(server.Requests().back().parameters.dump(),
              R"({"time":1000,"player_id":"p1","channel_type":"1","chat_id":"old1","chat_count":20})");
    // Of the five rows received, "gone" is hidden and "old2" is already held, so three remain.
    // They go in front of the two held messages as a block and keep the order of the page.
    EXPECT_EQ(Ids(chat->ChatMessageDictionary[C::Kingdom]), (Trace{"new1", "new2", "new3", "old1", "old2"}));
    ASSERT_TRUE(LastPage());
    EXPECT_FALSE(LastPage()->IsInit);
    EXPECT_EQ(Ids(LastPage()->ChatInfos), (Trace{"new1", "new2", "new3"}));
    EXPECT_TRUE(chat->GetMessage);
    EXPECT_FALSE(chat->IsAllDictionary[C::Kingdom]);

    chat->GetNewMessage(Now, C::Kingdom);
    Settle(2);
    EXPECT_EQ(server.Requests().back().parameters.at("chat_id"), "new1");
    EXPECT_EQ(chat->ChatMessageDictionary[C::Kingdom].size(), 5u) << "every message already held";
    EXPECT_TRUE(LastPage()->ChatInfos.empty());
    // The page was not empty, but both of its rows were held already. Adding nothing is what marks
    // the history as exhausted, not the length of the page.
    EXPECT_TRUE(chat->IsAllDictionary[C::Kingdom]);

    Send(std::make_shared<GetMessagesCommand>(Now, chat, C::Kingdom, 0, "init"));
    EXPECT_TRUE(chat->ChatMessageDictionary[C::Kingdom].empty()) << "the first page replaces the channel";
    EXPECT_TRUE(LastPage()->IsInit);
    EXPECT_TRUE(chat->IsAllDictionary[C::Kingdom]);
    // Each page request leaves two entries: 0 when it is sent and 1 when its answer is handled,
    // and only the answer carries an info.
    EXPECT_EQ(trace, (Trace{"ok read_chat 0", "ok read_chat 1 +info", "ok read_chat 0", "ok read_chat 1 +info",
                            "ok read_chat 0", "ok read_chat 1 +info"}));
}

TEST_F(ChatCommandsTest, OnePageRequestAtATimeAndARefusalDoesNotBlockTheNext) {
    // The first answer is held back, which keeps the request under way while the second call is
    // made. The scripted status 9 then turns that answer into a refusal.
    server.AddFault(Fault(FaultKind::Hold, 1, "read_chat"));
    server.Reply("read_chat", Json{{"status", 9}});
    chat->GetNewMessage(Now, C::Global);
    chat->GetNewMessage(Now, C::Global);
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() == 1; }, 10s));
    h.StepFrames(3);
    EXPECT_EQ(server.Requests().size(), 1u) << "the second asks nothing while the first is under way";
    EXPECT_EQ(server.Requests()[0].parameters.at("chat_id"), "init") << "an empty channel asks the first page";

    server.ReleaseHeld();
    ASSERT_TRUE(h.RunUntilExternal([&] { return network->Manager->PendingRequestCount() == 0; }, 10s));
    h.StepFrames(3);
    // A refusal is reported with 2 instead of 1, followed by the server's status. It must also
    // lower the loading flag, or no later page could be requested.
    EXPECT_EQ(trace.back(), "fail read_chat 2 9");
    EXPECT_FALSE(chat->IsLoadingForNewMessage);
    chat->GetNewMessage(Now, C::Global);
    Settle(2);
    EXPECT_EQ(server.Requests().size(), 2u);
}

// ---- Sending, pushes and applications.

TEST_F(ChatCommandsTest, AChatBanRefusesSendingLocallyUntilItEnds) {
    struct Case {
        const char* name;
        // The end is exclusive: with 2000, a message at 1999 is refused and one at 2000 goes out.
        // An end of 0 does not mean expired but endless, so it still refuses at 5000.
        std::optional<int64_t> banEnd;  // none: no chat ban in the map
        int64_t time;
        bool sent;
    };
    // Times never go back: the mirror takes each sent command's time.
    const Case cases[] = {
        {"a second before the end", 2000, 1999, false},
        {"at the end", 2000, 2000, true},
        {"no chat ban", std::nullopt, 2000, true},
        {"a ban without end", 0, 5000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        trace.clear();
        OrderedMap<BanType, int64_t> bans;
        // Every case carries an endless login ban, which shows that only the entry for BanChat
        // decides about sending.
        bans.insert_or_assign(BanType::BanLogin, 0);
        if (c.banEnd) bans.insert_or_assign(BanType::BanChat, *c.banEnd);
        const size_t before = server.Requests().size();
        auto command = std::make_shared<SendMessageCommand>(c.time, chat, C::Kingdom, "hi", bans);
        if (c.sent) {
            Send(command);
            EXPECT_EQ(Received().back(), "send_chat {\"time\":" + std::to_string(c.time) +
                                             R"(,"player_id":"p1","content":"hi","channel_type":"1"})");
        } else {
            // A refused command never reaches the server, so there is no answer to wait for. It is
            // executed directly, and a few frames are stepped to show that no request follows.
            command->Execute();
            h.StepFrames(3);
            EXPECT_EQ(trace, (Trace{"fail send_chat 0 40001"}));
            EXPECT_EQ(server.Requests().size(), before);
        }
    }
    // Two of the four cases are sent, the one at the end of the ban and the one without a chat
    // ban. The refused ones must not count.
    EXPECT_EQ(user->ChatTimes, 2) << "each sent message counted by the routing";
}

TEST_F(ChatCommandsTest, APushedWithdrawalRemovesTheHeldCopyAndOtherChatPushesAreDropped) {
    Hold(C::Kingdom, {Row("a"), Row("b")});
    std::vector<std::string> shown;
    L::PushChatEvent.Add([&](const std::shared_ptr<ChatInfo>& m) { shown.push_back(m->Id); });
    chat->UpdateTime = Now + 50;
    Listen({}, {"push_chat", "push_other"});

    // A push with is_hide set withdraws a message: the held copy goes, yet the event still fires
    // with its id, so listeners hear of the removal too.
    PushAndSettle("push_chat", Json{{"chat_info", Row("a", "1", {{"is_hide", true}})}});
    EXPECT_EQ(Ids(chat->ChatMessageDictionary[C::Kingdom]), (Trace{"b"}));
    EXPECT_EQ(trace, (Trace{"ok push_chat 0 +info"}));
    ASSERT_TRUE(lastInfo.As<ChatInfo>());
    EXPECT_EQ(lastInfo.As<ChatInfo>()->Id, "a");
    // A pushed message is appended at the back, unlike the messages of a page, which go in front.
    PushAndSettle("push_chat", Json{{"chat_info", Row("c")}});
    EXPECT_EQ(Ids(chat->ChatMessageDictionary[C::Kingdom]), (Trace{"b", "c"}));
    EXPECT_EQ(shown, (Trace{"a", "c"}));

    trace.clear();
    // This name is listened for as well, but it has no handling of its own. It must leave an error
    // in the log and change neither the trace nor the channel.
    PushAndSettle("push_other", Json{{"chat_info", Row("d")}});
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "push_other is dropped"));
    EXPECT_EQ(chat->ChatMessageDictionary[C::Kingdom].size(), 2u);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(ChatCommandsTest, ASettledApplicationLeavesTheAllianceChannelAnotherFlagHandsItsIdOn) {
    std::vector<std::string> handled;
    L::JoinAllianceHandleEvent.Add([&](const std::string& id) { handled.push_back(id); });
    Hold(C::Alliance, {Row("ap1", "2", {{"chat_type", "3"}}), Row("ap2", "2", {{"chat_type", "3"}})});
    // The flag is chosen by message id: "0" settles the application, which removes it from the
    // channel. With "30011" the message stays and its id goes to JoinAllianceHandleEvent instead.
    server.Reply("manage_application", [](const testsupport::GameServer::Request& request) {
        return Json{{"manage_flag", request.parameters.at("chat_id") == "ap1" ? "0" : "30011"}};
    });
    Send(std::make_shared<ChatJoinAllianceCommand>(Now, chat, "ap1", true));
    EXPECT_EQ(Ids(chat->ChatMessageDictionary[C::Alliance]), (Trace{"ap2"}));
    EXPECT_TRUE(handled.empty());
    Send(std::make_shared<ChatJoinAllianceCommand>(Now, chat, "ap2", false));
    EXPECT_EQ(Ids(chat->ChatMessageDictionary[C::Alliance]), (Trace{"ap2"}));
    EXPECT_EQ(handled, (Trace{"ap2"}));
    EXPECT_EQ(Received(),
              (Trace{R"(manage_application {"time":1000,"player_id":"p1","chat_id":"ap1","accept":true})",
                     R"(manage_application {"time":1000,"player_id":"p1","chat_id":"ap2","accept":false})"}));
}

TEST_F(ChatCommandsTest, ReportsAndStatusSendTheirKeysInOrder) {
    Send(std::make_shared<ChatMessageReportCommand>(Now, chat, "m4", GdsEnumReportType::Inappropriate,
                                                    ChatMessageReportCommand::Context{{"m3", {{"content", "x"}}}}));
    Send(std::make_shared<ChangeChatStatusCommand>(Now, chat, false));
    Send(std::make_shared<ChangeChatRoomCommand>(Now, chat, "7", GdsEnumTopicType::Support));
    // Three commands make four requests, because changing the room also reads the first Kingdom
    // page. The command takes the language before the topic, while the request carries room_type
    // first.
    Settle(4);
    EXPECT_EQ(
        Received(),
        (Trace{
            R"(report_player {"time":1000,"player_id":"p1","reported_chat_id":"m4","report_type":"2","all_chats":{"m3":{"content":"x"}}})",
            R"(change_chat_status {"time":1000,"player_id":"p1","show":false})",
            R"(change_chat_room {"time":1000,"player_id":"p1","room_type":"1","language_type":"7"})",
            R"(read_chat {"time":1000,"player_id":"p1","channel_type":"1","chat_id":"init","chat_count":20})",
        }));
    EXPECT_EQ(user->ChatLanguageId, "7");
    EXPECT_EQ(user->ChatRoomType, GdsEnumTopicType::Support);
}

// ---- The setting pairs.

TEST_F(ChatCommandsTest, AChangedChannelIsStoredForThePlayerAndItsFirstPageRead) {
    int changed = 0;
    L::ChangeChatChannelEvent.Add([&] { ++changed; });
    Send(std::make_shared<ChangeChatChannelCommand>(Now, chat, C::Global));
    Settle(2);
    EXPECT_EQ(user->ChatChannelType, C::Global);
    EXPECT_EQ(
        Received(),
        (Trace{R"(change_channel {"time":1000,"player_id":"p1","channel_type":"0"})",
               R"(read_chat {"time":1000,"player_id":"p1","channel_type":"0","chat_id":"init","chat_count":20})"}));
    // The order shows that nothing waits for the server: the automatic command stores the channel
    // and the page is requested before change_channel is answered.
    EXPECT_EQ(trace, (Trace{"ok change_channel 0 +info", "ok change_chat_channel_auto_command 0", "ok read_chat 0",
                            "ok change_channel 1", "ok read_chat 1 +info"}));
    EXPECT_EQ(changed, 2) << "once for the change, once for the first page of the player's channel";
}

TEST_F(ChatCommandsTest, BlockingAddsAndUnblockingRemovesTheNickname) {
    std::vector<std::string> blocked;
    L::PlayerBlockEvent.Add([&](const std::string& id) { blocked.push_back(id); });
    // Blocking has to come first, since the second pass removes the entry the first one made and
    // dereferences BlockPlayers without checking it again.
    for (bool block : {true, false}) {
        Send(std::make_shared<ChatBlockCommand>(Now, chat, "p9", "Nine", block));
        std::make_shared<ChatBlockAutoCommand>(Now, user, "p9", "Nine", block)->Execute();
        if (block) {
            ASSERT_TRUE(user->BlockPlayers);
            EXPECT_EQ(*user->BlockPlayers->get("p9"), "Nine");
        } else {
            EXPECT_FALSE(user->BlockPlayers->contains("p9"));
        }
    }
    h.StepFrames(3);
    // One event per pass, although each pass runs two commands.
    EXPECT_EQ(blocked, (Trace{"p9", "p9"}));
    EXPECT_EQ(
        Received().front(),
        R"(change_block_player {"time":1000,"player_id":"p1","blocked_player_id":"p9","block":true,"blocked_player_nickname":"Nine"})");
}

TEST_F(ChatCommandsTest, TheAnnouncementMarkIsStashedAndReplayedAfterAReconnection) {
    // The server records the request but drops the connection before replying, so the client
    // cannot know it arrived and must keep the stashed copy.
    server.AddFault(Fault(FaultKind::DropBeforeReply, 1, "read_alliance_statement"));
    std::make_shared<ReadAllianceStatementCommand>(Now, user)->Execute();
    // The mark is set locally at once, before any answer.
    EXPECT_TRUE(user->ReadAllianceStatement);
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.Requests().size() == 1; }, 10s));
    h.StepFrames(3);
    const auto path = NetworkManager::StashCommandFilePath();
    ASSERT_TRUE(path && engine::Files::Exists(*path)) << "unanswered, so still stashed";

    // The next login: a fresh player state, the connection again, and the stash replayed.
    user = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 1000})");
    // The fresh state is loaded without the mark, so finding it set at the end shows that the
    // replay applied it again.
    UserDataUpdateManager::UserDataInstance = user;
    ASSERT_TRUE(network->Connect(server));
    // The replay runs at Now + 10, yet the request recorded below still carries time 1000: the
    // stashed command goes out with its original parameters.
    LoginManager::SendStashCommand(Now + 10);
    ASSERT_TRUE(h.RunUntilExternal([&] { return !engine::Files::Exists(*path); }, 10s)) << "answered at last";
    EXPECT_EQ(Received(), (Trace{R"(read_alliance_statement {"time":1000,"player_id":"p1"})",
                                 R"(read_alliance_statement {"time":1000,"player_id":"p1"})"}));
    EXPECT_TRUE(user->ReadAllianceStatement);
    const CommandRow* row = CommandCatalogue::Find("read_alliance_statement");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->Stashed);
}

// ---- Login and leaving the alliance.

TEST_F(ChatCommandsTest, EachLoginMakesANewMirrorThatAsksItsFirstPages) {
    server.Reply("read_chat", [](const testsupport::GameServer::Request& request) {
        const std::string channel = request.parameters.at("channel_type");
        return Json{{"chat_messages", Json::array({Row("m" + channel, channel.c_str(), {{"posted_time", 700}})})}};
    });
    LoginManager::ChatInit("p1", "a7", C::Kingdom);
    // Keeping this pointer holds the first mirror alive, so the second cannot be allocated at the
    // same address and the inequality below is meaningful.
    const std::shared_ptr<ChatData> first = UserDataUpdateManager::ChatDataInstance;
    Settle(2);
    LoginManager::ChatInit("p1", "a7", C::Kingdom);
    Settle(4);
    ASSERT_TRUE(UserDataUpdateManager::ChatDataInstance);
    EXPECT_NE(UserDataUpdateManager::ChatDataInstance, first);
    EXPECT_EQ(UserDataUpdateManager::ChatDataInstance->UserId, "p1");
    EXPECT_EQ(Ids(UserDataUpdateManager::ChatDataInstance->ChatMessageDictionary[C::Alliance]), (Trace{"m2"}));
    // The time comes from the one message in the alliance channel, and falls back to 0 once that
    // channel is cleared.
    EXPECT_EQ(UserDataUpdateManager::Hooks::LastAlliancePostTime(), 700);
    UserDataUpdateManager::ChatDataInstance->ClearMessages(C::Alliance);
    EXPECT_EQ(UserDataUpdateManager::Hooks::LastAlliancePostTime(), 0);
    Trace channels;
    for (const auto& request : server.Requests()) channels.push_back(request.parameters.at("channel_type"));
    EXPECT_EQ(channels, (Trace{"1", "2", "1", "2"}));
}

TEST_F(ChatCommandsTest, LeavingTheAllianceEmptiesItsChannelAndStartsTheMirrorForKingdom) {
    Hold(C::Alliance, {Row("a1", "2")});
    server.Reply("leave_alliance", Json::object());
    Send(std::make_shared<UserAllianceLeaveCommand>(Now, user));
    Settle(4);
    EXPECT_TRUE(chat->ChatMessageDictionary[C::Alliance].empty());
    EXPECT_EQ(chat->ChatChannel(), C::Kingdom);
    Trace names;
    // The channel is appended only where the request has one, because leave_alliance carries no
    // such key and at() would throw.
    for (const auto& request : server.Requests())
        names.push_back(request.name + (request.parameters.contains("channel_type")
                                            ? " " + request.parameters.at("channel_type").get<std::string>()
                                            : ""));
    // No page of channel "2" is asked any more, since the player no longer has an alliance.
    // Kingdom is read twice, so four requests have to settle before the check.
    EXPECT_EQ(names, (Trace{"leave_alliance", "change_channel 1", "read_chat 1", "read_chat 1"}))
        << "the mirror's own first page, then the routing's for the changed channel";
}
