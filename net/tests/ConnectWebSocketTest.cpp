// The connection against the loopback game server: real sockets on 127.0.0.1, frames stepped on the
// engine harness, waits woken by the server's notifier, never a sleep.

#include "net/connection/ConnectWebSocket.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "base/Exceptions.h"
#include "foundation/MainThreadDelegateAction.h"
#include "foundation/StaticResetRegistry.h"
#include "net/NetResets.h"
#include "net/connection/ConnectionSettings.h"
#include "net/connection/NetworkConnectWebSocketSingleton.h"
#include "platform/engine/Files.h"
#include "platform/engine/MainThreadWake.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Web.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameServer.h"
#include "testsupport/LogCapture.h"
#include "testsupport/LoopbackServer.h"
#include "testsupport/StartupAnswers.h"
#include "testsupport/ThreadSignal.h"

namespace {

using namespace std::chrono_literals;
using nlohmann::ordered_json;
using testsupport::GameServer;
using Fault = GameServer::Fault;
using FaultKind = GameServer::FaultKind;

// The limit in real time for one wait. A passing test does not use it up, since a wait ends when
// its condition holds.
constexpr auto kWait = 10s;

// Joins a client connection on the engine harness with a real loopback server, and records what
// the client reports: state changes, close events, and the replies with their threads. Tests start
// unconnected and call ConnectAndOpen themselves, so faults and handlers can be set up beforehand.
class ConnectionTest : public ::testing::Test {
protected:
    ConnectionTest() : server(ServerOptions(false)) {}
    explicit ConnectionTest(bool tls) : server(ServerOptions(tls)) {}

    // Called while the server member is being constructed and uses the harness, so the harness
    // must already exist. The options it starts from let the server's threads wake a waiting
    // harness.
    GameServer::Options ServerOptions(bool tls) {
        GameServer::Options o = GameServer::WakingHarness(h);
        o.tls = tls;
        return o;
    }

    // Order matters here: the static state is reset first, then the server's key is set so that
    // both ends can decode each other's frames, then the components are added.
    void SetUp() override {
        ConnectWebSocket::ResetStaticFields();
        MainThreadDelegateAction::ResetStaticFields();
        ConnectionSettings::Set({GameServer::TestKey});
        auto* root = h.Engine().CreateScene("Main")->CreateRoot("Network");
        // Socket results are queued for the main thread, and this component runs the queue as
        // frames step. Without it the waits below would time out.
        root->AddComponent<MainThreadDelegateAction>();
        connection = root->AddComponent<ConnectWebSocket>();
        connection->NetWorkStateChangEvent.Add([this](RequestStates s) { states.push_back(s); });
        // Frames step the manual clock while a test waits on real sockets: only the time-limit test keeps
        // the limit.
        defaultTimeLimit = connection->ConnectTimeLimit;
        // In seconds on the harness clock, which frames move forward; an hour is out of reach for
        // tests that wait on real sockets.
        connection->ConnectTimeLimit = 3600;
        // The event is static and the handler captures this fixture, so TearDown has to reset it
        // before the fixture goes.
        ConnectWebSocket::OnConnectCloseEvent.Add([this] { ++closeEvents; });
    }
    void TearDown() override {
        ConnectWebSocket::ResetStaticFields();
        // Tests that read the traffic log install their own hook; it is emptied here so that the
        // next test starts with none.
        ConnectWebSocket::PerformanceModeHook = {};
        ConnectionSettings::ResetStaticFields();
    }

    // Steps frames until the condition holds and returns false at the limit, so callers must check
    // the result. The condition may read state that the server's threads change.
    bool Until(const std::function<bool()>& predicate) { return h.RunUntilExternal(predicate, kWait); }

    void ConnectAndOpen() {
        // This counts connections accepted so far, not those open now, so it still grows when a
        // new connection replaces an old one.
        const size_t accepted = server.Loopback().WebSocketConnectionCount();
        bool opened = false;
        connection->Connect("127.0.0.1", server.Port(), [&] { opened = true; });
        // The state is Initial as soon as Connect returns; opening needs further frames, so this
        // check comes before the wait.
        EXPECT_EQ(connection->RequestStatus(), RequestStates::Initial);
        ASSERT_TRUE(Until([&] { return opened; }));
        ASSERT_EQ(connection->RequestStatus(), RequestStates::Finished);
        // The server's thread registers the connection after the client has seen the upgrade answered; pushes
        // to every connection wait for that.
        ASSERT_TRUE(Until([&] { return server.Loopback().WebSocketConnectionCount() > accepted; }));
    }

    // Sends a request whose replies are counted under its sequence id.
    int64_t Send(const std::string& name, ordered_json parameters = ordered_json::object(), bool send = true) {
        // An ordered_json initialised from empty braces is null and not an empty object, and the
        // request would then carry null as its parameters.
        if (parameters.is_null()) parameters = ordered_json::object();  // {} at a call site
        return connection->Request(
            ordered_json::array({name, std::move(parameters)}),
            [this](const std::string& text) {
                // The id is read from the reply's own text and not from the request, so a reply
                // handed to the wrong callback would show up in the recorded list.
                auto id = ordered_json::parse(text)[1]["sequence_id"].get<int64_t>();
                replies.push_back(id);
                replyThreads.push_back(std::this_thread::get_id());
            },
            true, send);
    }

    // A count and not a yes or no, so that a reply delivered twice can be told from one delivered
    // once.
    size_t RepliesOf(int64_t id) const { return static_cast<size_t>(std::count(replies.begin(), replies.end(), id)); }

    // Declared before the server, so it is built first and destroyed last; the server's options
    // refer to it for as long as the server runs.
    testsupport::EngineHarness h;
    GameServer server;
    ConnectWebSocket* connection = nullptr;
    std::vector<RequestStates> states;
    int closeEvents = 0;
    double defaultTimeLimit = 0;
    std::vector<int64_t> replies;
    std::vector<std::thread::id> replyThreads;
};

// Every accepted request takes the next id, whether it goes out or is held back. A held request
// still registers its callback, and it is not sent later when a connection opens.
TEST_F(ConnectionTest, SequenceIdsCountEveryRequestAndOnlySentOnesGoOut) {
    std::vector<std::string> announced;
    auto sent = ConnectWebSocket::RequestSentEvent.Subscribe(
        [&](const std::string& name) { announced.push_back("sent " + name); });
    auto held = ConnectWebSocket::RequestHeldEvent.Subscribe(
        [&](const std::string& name) { announced.push_back("held " + name); });
    EXPECT_EQ(Send("get_config", {}), 1);  // no connection yet: nothing goes out
    ConnectAndOpen();
    const ordered_json parameters = {{"time", 5}, {"player_id", "p1"}};
    EXPECT_EQ(Send("get_mail", parameters), 2);
    EXPECT_EQ(Send("check_af", parameters, /*send=*/false), 3);
    // A stale id in the caller's map is not sent: the request's own id goes last.
    EXPECT_EQ(Send("heart_beat", {{"sequence_id", 99}, {"time", 6}}), 4);
    EXPECT_EQ(announced,
              (std::vector<std::string>{"held get_config", "sent get_mail", "held check_af", "sent heart_beat"}));
    // Four requests were made but two were sent, so two replies are all that can come: those for
    // ids 2 and 4.
    ASSERT_TRUE(Until([&] { return replies.size() == 2; }));

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].sequenceId, 2);
    EXPECT_EQ(requests[0].parameters, parameters);
    EXPECT_EQ(requests[1].sequenceId, 4);
    // The 99 is gone from the parameters and the server saw id 4, so the caller's value did not
    // get through.
    EXPECT_EQ(requests[1].parameters, (ordered_json{{"time", 6}}));
    EXPECT_EQ(requests[0].connection, 1u);
    EXPECT_EQ(replies, (std::vector<int64_t>{2, 4}));
    EXPECT_EQ(connection->PendingReplyCount(), 2u);  // requests 1 and 3 wait for good

    // Both lists are malformed: the first has no parameters, the second has a number where the
    // name belongs.
    EXPECT_THROW(connection->Request(ordered_json::array({"only_a_name"}), {}, true, true), ArgumentException);
    EXPECT_THROW(connection->Request(ordered_json::array({1, ordered_json::object()}), {}, true, true),
                 ArgumentException);
    EXPECT_EQ(Send("get_mail"), 5);  // a refused list takes no id

    // Once the server has closed the socket a request is not announced as sent.
    server.Loopback().Close(1, 4000, "closing");
    // Waiting for the close event makes sure that the client knows of the closed socket before the
    // next request.
    ASSERT_TRUE(Until([&] { return closeEvents == 1; }));
    Send("check_af");
    EXPECT_EQ(announced, (std::vector<std::string>{"held get_config", "sent get_mail", "held check_af",
                                                   "sent heart_beat", "sent get_mail", "held check_af"}));

    // The soft reload (net's reset list) starts the count again and keeps the configured key.
    StaticResetRegistry::Clear();
    // The registry is cleared before and after, so that net's rows alone run and none stay behind
    // for other suites.
    RegisterNetResets();
    StaticResetRegistry::ResetAll();
    StaticResetRegistry::Clear();
    EXPECT_EQ(Send("get_mail", {}, false), 1);
    EXPECT_EQ(ConnectionSettings::Current().Key, GameServer::TestKey);
}

// A test server must not stop serving because a request has members of unexpected types or a reply
// function throws; a client waiting on it would otherwise hang until its limit.
TEST_F(ConnectionTest, TheLoopbackServerAnswersMembersOfAnyTypeAndAReplyThatThrowsWithAnErrorStatus) {
    testsupport::StartupAnswers::Serve(server, 1000);
    server.Reply("throws", [](const GameServer::Request&) -> ordered_json { throw std::runtime_error("no answer"); });
    ConnectAndOpen();
    struct Case {
        const char* name;
        ordered_json parameters;
        int32_t status;
        const char* member;
        ordered_json value;
    };
    // Numbers stand where text is usual in the first two cases. The last case repeats the login
    // after the throwing one, to show that the connection and the server still work.
    for (const Case& c : {Case{"login", {{"player_id", 5}}, 0, "status", 0},
                          Case{"get_otp_table", {{"otp_md5", 7}}, 0, "otp_md5", testsupport::StartupAnswers::OtpTag},
                          Case{"throws", ordered_json::object(), GameServer::ReplyFunctionFailedStatus, "status",
                               GameServer::ReplyFunctionFailedStatus},
                          Case{"login", {{"player_id", "p4"}}, 0, "status", 0}}) {
        SCOPED_TRACE(c.name);
        testsupport::LogCapture log;
        // Declared inside the loop, so a reply to an earlier case cannot satisfy this wait.
        std::optional<ordered_json> reply;
        connection->Request(
            ordered_json::array({c.name, c.parameters}),
            [&](const std::string& text) { reply = ordered_json::parse(text)[1]; }, true, true);
        ASSERT_TRUE(Until([&] { return reply.has_value(); })) << "the server answers and keeps serving";
        EXPECT_EQ((*reply)["status"], c.status);
        EXPECT_EQ((*reply)[c.member], c.value) << reply->dump();
        // The comparison works both ways: the throwing case must log the error, and the others
        // must not.
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "threw: no answer"), c.status != 0);
    }
}

// Covers both routes of an incoming frame: by name to the handlers added with On, and by sequence
// id to a callback that is removed once used.
TEST_F(ConnectionTest, PushesGoToTheirHandlersAndRepliesToTheirCallbackOnce) {
    ConnectAndOpen();
    std::vector<std::string> mail, other, markers;
    const EventToken first = connection->On("push_mail", [&](const std::string& t) { mail.push_back(t); });
    connection->On("push_mail", [&](const std::string& t) { mail.push_back("second:" + t); });
    const EventToken gone = connection->On("push_other", [&](const std::string& t) { other.push_back(t); });
    connection->On("marker", [&](const std::string& t) { markers.push_back(t); });
    // Held requests take ids 1 to 5 and register callbacks. The server has not seen them, so the
    // test can push replies to id 5 itself.
    for (int i = 1; i <= 5; ++i) Send("never_sent", {}, false);
    // Removal needs both the name and the token that On returned.
    connection->Off("push_other", gone);
    connection->Off("no_such_push", gone);  // nothing happens

    testsupport::LogCapture log;
    // Traffic is logged while this hook returns false; the count of received frames below depends
    // on it.
    ConnectWebSocket::PerformanceModeHook = [] { return false; };
    server.Push("push_mail");
    server.Push("push_other");  // every handler removed: dropped
    server.Push("reply", {{"sequence_id", 5}});
    server.Push("reply", {{"sequence_id", 5}});  // no callback left: dropped
    // Encoded by hand, because Push adds a sequence id of its own, as the 0 in the expected text
    // shows.
    server.Loopback().Send(testsupport::LoopbackServer::AllConnections,
                           {true, [] {
                                auto b = GameServer::EncodeFrame(R"(["push_mail",{"status":0}])", false,
                                                                 GameServer::TestKey);
                                return std::string(b.begin(), b.end());
                            }()});  // no sequence id: dropped without a log line
    // Frames of one connection arrive in order, so once the marker is here all earlier frames have
    // been handled. This is what makes the checks for dropped frames meaningful.
    server.Push("marker");
    ASSERT_TRUE(Until([&] { return !markers.empty(); }));

    const std::string pushed = R"(["push_mail",{"status":0,"sequence_id":0}])";
    EXPECT_EQ(mail, (std::vector<std::string>{pushed, "second:" + pushed}));
    EXPECT_TRUE(other.empty());
    EXPECT_EQ(replies, std::vector<int64_t>{5});
    // Five callbacks were registered and id 5 used one, so four are left; the repeated reply
    // removes nothing.
    EXPECT_EQ(connection->PendingReplyCount(), 4u);
    size_t received = 0;
    for (const auto& e : log.Entries()) received += e.text.find("WebSocketReceive") != std::string::npos;
    // The five are push_mail, push_other, the two replies and the marker.
    EXPECT_EQ(received, 5u);  // every decoded frame once, dropped or not; the one without a sequence id never

    // Removes the first of two handlers under one name; the second must still be called.
    connection->Off("push_mail", first);
    mail.clear();
    markers.clear();
    server.Push("push_mail");
    server.Push("marker");
    ASSERT_TRUE(Until([&] { return !markers.empty(); }));
    EXPECT_EQ(mail, std::vector<std::string>{"second:" + pushed});
}

// A reply function may push while it is still computing its reply. The client must see the reply
// first and the push after it, and a reply that is held or spoiled takes its pushes with it.
TEST_F(ConnectionTest, AReplyFunctionsPushesFollowItsReplyAndWaitWithItWhileItIsHeld) {
    server.Reply("say", [this](const GameServer::Request& r) {
        server.Push("echo", {{"n", r.parameters.value("n", 0)}});
        return ordered_json::object();
    });
    // Faults count the requests of the given name: the second "say" is held, the third is answered
    // with garbage.
    server.AddFault({FaultKind::Hold, 2, "say"});
    server.AddFault({FaultKind::Garbage, 3, "say"});
    ConnectAndOpen();
    std::vector<std::string> trace;
    connection->On("echo", [&](const std::string& t) { trace.push_back("echo " + ordered_json::parse(t)[1]["n"].dump()); });
    const auto say = [&](int n) {
        connection->Request(
            ordered_json::array({"say", {{"n", n}}}), [&trace, n](const std::string&) {
                trace.push_back("reply " + std::to_string(n));
            }, true, true);
    };
    say(1);
    ASSERT_TRUE(Until([&] { return trace.size() == 2; }));
    say(2);
    ASSERT_TRUE(Until([&] { return server.HeldCount() == 1; }));
    say(3);  // its reply never goes out: neither does its push
    say(4);
    // Four entries are those of requests 1 and 4, two each; 2 is held and 3 leaves no trace.
    ASSERT_TRUE(Until([&] { return trace.size() == 4; }));
    EXPECT_EQ(server.ReleaseHeld(), 1u);
    ASSERT_TRUE(Until([&] { return trace.size() == 6; }));
    // Extra frames give a surplus reply or push the chance to appear before the whole trace is
    // compared.
    h.StepFrames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"reply 1", "echo 1", "reply 4", "echo 4", "reply 2", "echo 2"}));
}

// Walks through the ways a connection can end: refused, closed by the server, closed by the
// client, and destroyed with its component. Initial and Finished are read from RequestStatus
// because they raise no event, while Error and Aborted do.
TEST_F(ConnectionTest, StatesMoveSilentlyToInitialAndFinishedAndLoudlyToErrorAndAborted) {
    // Nothing listens on this port, so the attempt fails with Error followed by Aborted, and with
    // one close event.
    connection->Connect("127.0.0.1", testsupport::LoopbackServer::ClosedPort());
    ASSERT_TRUE(Until([&] { return states.size() == 2; }));
    EXPECT_EQ(states, (std::vector<RequestStates>{RequestStates::Error, RequestStates::Aborted}));
    EXPECT_EQ(closeEvents, 1);
    connection->DisConnect();  // the failed connection is forgotten: nothing to close

    states.clear();
    ConnectAndOpen();
    // The list was cleared before a whole successful connect, so staying empty proves that Initial
    // and Finished were silent.
    EXPECT_TRUE(states.empty());
    EXPECT_EQ(connection->Url(), "ws://127.0.0.1:" + std::to_string(server.Port()) + "/game");
    testsupport::LogCapture log;
    server.Loopback().Close(1, 4000, "maintenance");
    ASSERT_TRUE(Until([&] { return closeEvents == 2; }));
    // A close by the server after opening is no error, so Aborted comes alone.
    EXPECT_EQ(states, std::vector<RequestStates>{RequestStates::Aborted});
    EXPECT_TRUE(log.Contains("~WebSocket closed code:4000message:maintenance"));

    ConnectAndOpen();
    connection->DisConnect();
    ASSERT_TRUE(Until([&] { return closeEvents == 3; }));
    EXPECT_TRUE(log.Contains("~WebSocket closed code:1000message:Bye!"));
    EXPECT_EQ(connection->RequestStatus(), RequestStates::Aborted);
    // The client's close event can come before the server has read the close frame.
    ASSERT_TRUE(Until([&] { return !server.Loopback().ClientCloses().empty(); }));
    const auto closes = server.Loopback().ClientCloses();
    ASSERT_EQ(closes.size(), 1u) << "the server's closes are not the client's";
    // Connections are numbered from 1, so the count of accepted ones is also the number of the
    // latest, here 2.
    EXPECT_EQ(std::make_tuple(closes[0].connection, closes[0].code, closes[0].reason),
              std::make_tuple(server.Loopback().WebSocketConnectionCount(), uint16_t{1000}, std::string("Bye!")));

    // Destroyed with an open connection, the component starts the same close, and the process can wait for
    // it to end before it goes.
    ConnectAndOpen();
    h.Engine().Destroy(connection);
    // The component is about to be gone, so the fixture's pointer is cleared and the rest goes
    // through static calls.
    connection = nullptr;
    h.StepFrames(1);
    // A static wait, because the closing handshake outlives the component that started it.
    EXPECT_TRUE(ConnectWebSocket::FinishClosing(kWait)) << "the handshake ended";
    const auto all = server.Loopback().ClientCloses();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(std::make_tuple(all[1].connection, all[1].code, all[1].reason),
              std::make_tuple(server.Loopback().WebSocketConnectionCount(), uint16_t{1000}, std::string("Bye!")));
}

// Checks three rules of the traffic log: long text is split into pieces of 1000 characters, the
// values of token members are replaced by asterisks, and heartbeats are left out in both
// directions.
TEST_F(ConnectionTest, TrafficLogIsCutMaskedAndLeavesOutTheHeartbeat) {
    // The reply sends the login token back and adds another, so masking is tested on received text
    // as well as on sent text.
    server.Reply("login", [](const GameServer::Request& r) {
        return ordered_json{{"login_token", r.parameters["login_token"]}, {"token", "t0ken-reply"}};
    });
    ConnectAndOpen();
    testsupport::LogCapture log;
    ConnectWebSocket::PerformanceModeHook = [] { return false; };
    // [ "x" , { "p" : "...", "sequence_id" : 1 } ] is 2500 characters long.
    const std::string overhead = R"(["x",{"p":"","sequence_id":1}])";
    // The text around the value is 30 characters, so 2470 letters bring the whole request to 2500,
    // which is cut into 1000, 1000 and 500.
    Send("x", {{"p", std::string(2500 - overhead.size(), 'a')}});
    Send("heart_beat", {{"time", 1}});
    Send("login", {{"login_token", "s3cr3t-login"}, {"token", "s3cr3t-token"}});
    ASSERT_TRUE(Until([&] { return replies.size() == 3; }));

    std::vector<std::string> sent, received;
    for (const auto& e : log.Entries()) {
        EXPECT_EQ(e.text.find("s3cr3t"), std::string::npos) << e.text;
        EXPECT_EQ(e.text.find("t0ken-reply"), std::string::npos) << e.text;
        EXPECT_EQ(e.text.find("heart_beat"), std::string::npos) << e.text;
        // The first piece carries the WebSocketSend title; the later ones have none and are
        // recognised by their colour tag.
        if (e.text.find("WebSocketSend") != std::string::npos || e.text.starts_with("<b><color=#0D857E>"))
            sent.push_back(e.text);
        if (e.text.find("WebSocketReceive") != std::string::npos) received.push_back(e.text);
    }
    // The heartbeat was sent as well but adds no line, so the total is four and not five.
    ASSERT_EQ(sent.size(), 4u);  // three pieces, then the login
    const std::string title = "<b><color=#0000FF>WebSocketSend ▶ </color><color=#0D857E>";
    const std::string later = "<b><color=#0D857E>";
    const std::string end = "</color></b>";
    // The text before the letters takes 11 of the first 1000 characters, which leaves 989 letters.
    // The second piece is all letters, and the third holds 481 and the 19 characters after them:
    // 989 + 1000 + 481 = 2470.
    EXPECT_EQ(sent[0], title + R"(["x",{"p":")" + std::string(1000 - 11, 'a') + end);
    EXPECT_EQ(sent[1], later + std::string(1000, 'a') + end);
    EXPECT_EQ(sent[2], later + std::string(500 - 19, 'a') + R"(","sequence_id":1}])" + end);
    // The login has id 3 because the heartbeat took 2, although the log does not show it.
    EXPECT_EQ(sent[3], title + R"(["login",{"login_token":"***","token":"***","sequence_id":3}])" + end);
    // The replies to "x" and to the login; the heartbeat's reply is left out like its request.
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(
        received[0],
        R"(<b><color=#3F9C11>WebSocketReceive ▶ </color><color=#149041>["x",{"status":0,"sequence_id":1}])" + end);

    // With performance mode on (and when start-up has installed nothing), no traffic is logged.
    for (auto mode : std::vector<std::function<bool()>>{[] { return true; }, nullptr}) {
        ConnectWebSocket::PerformanceModeHook = mode;
        log.Clear();
        Send("x");
        // Three replies came before the loop, so the first pass waits for the fourth and the
        // second, with the empty hook, for the fifth.
        ASSERT_TRUE(Until([&] { return replies.size() == 4 + (mode ? 0u : 1u); }));
        EXPECT_FALSE(log.Contains("WebSocket"));
    }
}

// Replies are matched by sequence id and not by order. Holding all hundred and releasing the
// newest first gives the exact reverse of the sending order.
TEST_F(ConnectionTest, HundredRepliesInReverseOrderEachReachTheirCallbackOnceOnTheMainThread) {
    // Without a name the fault counts all requests, so one is needed for each of the hundred.
    for (int n = 1; n <= 100; ++n) server.AddFault({FaultKind::Hold, n});
    ConnectAndOpen();
    for (int n = 1; n <= 100; ++n) Send("hero_level_up", {{"n", n}});
    // The release has to wait until every reply is held, otherwise some would go out later and in
    // another order.
    ASSERT_TRUE(Until([&] { return server.HeldCount() == 100; }));
    EXPECT_TRUE(replies.empty());
    EXPECT_EQ(server.ReleaseHeld(/*newestFirst=*/true), 100u);
    ASSERT_TRUE(Until([&] { return replies.size() == 100; }));
    h.StepFrames(3);
    // The connection is new, so ids run from 1 to 100 and the newest-first release must deliver
    // 100 down to 1.
    std::vector<int64_t> expected;
    for (int64_t n = 100; n >= 1; --n) expected.push_back(n);
    EXPECT_EQ(replies, expected);
    // The test thread steps the frames and so acts as the main thread; a callback run directly on
    // a socket thread would have another id.
    for (auto id : replyThreads) EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_EQ(connection->PendingReplyCount(), 0u);
}

// A close notice can still sit in the main thread queue when its connection has been replaced. It
// must then change neither the state nor the close count of the new connection.
TEST_F(ConnectionTest, ConnectReplacesTheConnectionAndTheOldOnesQueuedCloseIsIgnored) {
    ConnectAndOpen();
    ConnectAndOpen();  // while open: a second connection replaces the first
    // The server sees the first connection go, so one is open although two were accepted.
    ASSERT_TRUE(Until([&] { return server.Loopback().OpenWebSocketCount() == 1; }));
    EXPECT_EQ(server.Loopback().WebSocketConnectionCount(), 2u);

    // Queue a reconnect, then let the current connection's close be queued behind it: the drain runs the
    // reconnect first, so the close arrives for an attempt that has been replaced.
    bool reopened = false;
    // Merely queued here: no frame runs until the next Until, so the test decides what gets queued
    // behind it.
    MainThreadDelegateAction::PushLateUpdateAction(
        [&] { connection->Connect("127.0.0.1", server.Port(), [&] { reopened = true; }); });
    // The waker is swapped for one that signals the test, because the close is queued from another
    // thread and stepping frames to wait for it would drain the queue too early.
    testsupport::ThreadSignal queued;
    auto harnessWaker = engine::SetMainThreadWaker([&] { queued.Notify(); });
    server.Loopback().Close(2, 1001, "going away");
    // Two entries means that the reconnect and the close behind it are both queued.
    const bool closeQueued = queued.WaitFor([] { return MainThreadDelegateAction::PendingCount() >= 2; }, kWait);
    // Put back before the assert, so the harness has its own waker again even when the wait
    // failed.
    engine::SetMainThreadWaker(std::move(harnessWaker));
    ASSERT_TRUE(closeQueued);

    ASSERT_TRUE(Until([&] { return reopened; }));
    h.StepFrames(3);
    EXPECT_EQ(connection->RequestStatus(), RequestStates::Finished);
    EXPECT_TRUE(states.empty());
    // Zero although two connections have ended by now, since both had been replaced.
    EXPECT_EQ(closeEvents, 0);
    Send("after_replace");
    ASSERT_TRUE(Until([&] { return replies.size() == 1; }));
    // The request went out on the third accepted connection, the one opened by the queued
    // reconnect.
    EXPECT_EQ(server.Requests().back().connection, 3u);
}

// The server accepts the socket but leaves the upgrade unanswered, so nothing except the time
// limit can end the attempt. The manual clock is brought just short of the limit and then up to
// it.
TEST_F(ConnectionTest, AHandshakeHeldUnansweredEndsAsErrorThenAbortedAfterTheTimeLimit) {
    // Undoes the hour that SetUp put in place.
    connection->ConnectTimeLimit = defaultTimeLimit;
    EXPECT_EQ(connection->ConnectTimeLimit, 10.0);
    server.Loopback().HoldUpgrades(true);
    testsupport::LogCapture log;
    const double start = h.Engine().RealtimeSinceStartup();
    connection->Connect("127.0.0.1", server.Port());
    ASSERT_TRUE(Until([&] { return server.Loopback().HeldUpgradeCount() == 1; }));
    // Waiting for the server has already moved the clock, so that time is measured and taken off
    // the first advance.
    const double waited = h.Engine().RealtimeSinceStartup() - start;
    // Guards the arithmetic below: with 9.5 seconds or more gone, the advance would not be
    // positive.
    ASSERT_LT(waited, 9.0);
    // If 2 seconds have passed, this advances by 7.5 and brings the attempt to 9.5, still inside
    // the limit; the later half second reaches 10.
    h.AdvanceRealTime(10.0 - 0.5 - waited);
    h.Step();
    EXPECT_EQ(connection->RequestStatus(), RequestStates::Initial);
    EXPECT_TRUE(states.empty());
    h.AdvanceRealTime(0.5);
    h.Step();
    EXPECT_EQ(states, (std::vector<RequestStates>{RequestStates::Error, RequestStates::Aborted}));
    EXPECT_EQ(closeEvents, 1);
    EXPECT_TRUE(log.Contains("~WebSocket An error occured:the connection did not open within 10 s"));

    // The limit does not touch a connection that opened in time.
    server.Loopback().HoldUpgrades(false);
    states.clear();
    ConnectAndOpen();
    // Twice the limit, 20 seconds, passes on an open connection and must change nothing.
    h.AdvanceRealTime(connection->ConnectTimeLimit * 2);
    h.StepFrames(2);
    EXPECT_EQ(connection->RequestStatus(), RequestStates::Finished);
    EXPECT_TRUE(states.empty());
}

// Transport faults on the second request (the first is answered normally); a third request follows where
// the connection survives. The second is the server's counter, which it applies on every receipt: the
// transport itself never makes it apply a request twice (a resend is the re-login's, in the reconnection's
// table).
struct FaultCase {
    // Becomes the last part of the test's name, so it may hold letters, digits and underscores but
    // no spaces.
    const char* name;
    Fault fault;
    // Whether the fault closes the socket; this picks which half of the checks runs.
    bool connectionEnds;
    // Whether the second request's callback runs once in the end. It is independent of
    // connectionEnds: a reply can arrive before a drop, or be lost while the connection stays up.
    bool secondAnswered;
};

class TransportFaultTest : public ConnectionTest, public ::testing::WithParamInterface<FaultCase> {};

// Whatever the fault, the server applies the second request once and the client runs its callback
// at most once. The connection either ends with a single close or goes on as if nothing had
// happened.
TEST_P(TransportFaultTest, EndsOnceOrChangesNothing) {
    const FaultCase& c = GetParam();
    // Added before the first request, since the fault picks its target by counting requests.
    server.AddFault(c.fault);
    ConnectAndOpen();
    const int64_t first = Send("get_mail");
    const int64_t second = Send(std::string(GameServer::CounterWireName));
    // Waits for the server to have received both requests, so that a drop cannot take the second
    // one away unread.
    ASSERT_TRUE(Until([&] { return server.RequestCount() == 2 && RepliesOf(first) == 1; }));

    // A third request overtakes the held reply, which shows that one missing reply does not block
    // the others.
    if (c.fault.kind == FaultKind::Hold) {
        const int64_t third = Send("get_mail");
        ASSERT_TRUE(Until([&] { return RepliesOf(third) == 1; }));
        EXPECT_EQ(RepliesOf(second), 0u);
        EXPECT_EQ(server.ReleaseHeld(), 1u);
    }
    if (c.connectionEnds) {
        ASSERT_TRUE(Until([&] { return connection->RequestStatus() == RequestStates::Aborted; }));
    } else {
        // Replies arrive in order, so when this one is here a duplicate of the second has already
        // come in and been handled.
        const int64_t last = Send("get_mail");
        ASSERT_TRUE(Until([&] { return RepliesOf(last) == 1; }));
    }
    h.StepFrames(5);

    EXPECT_EQ(RepliesOf(first), 1u);
    EXPECT_EQ(RepliesOf(second), c.secondAnswered ? 1u : 0u);
    EXPECT_EQ(server.Counter(), 1) << "applied once, answered or not";
    // The callback of an unanswered request stays registered, so one remains pending in those
    // cases.
    EXPECT_EQ(connection->PendingReplyCount(), c.secondAnswered ? 0u : 1u);
    if (c.connectionEnds) {
        EXPECT_EQ(std::count(states.begin(), states.end(), RequestStates::Aborted), 1);
        EXPECT_EQ(closeEvents, 1);
        // The unanswered callback stays registered and does not fire on a later connection either.
        states.clear();
        ConnectAndOpen();
        Send("get_mail");
        // The first reply, the second if it was answered, and the one just requested: three or two
        // in total.
        ASSERT_TRUE(Until([&] { return replies.size() == (c.secondAnswered ? 3u : 2u); }));
        EXPECT_EQ(RepliesOf(second), c.secondAnswered ? 1u : 0u);
    } else {
        EXPECT_EQ(connection->RequestStatus(), RequestStates::Finished);
        EXPECT_TRUE(states.empty());
        EXPECT_EQ(closeEvents, 0);
    }
}

// A fault names its kind, which matching request it hits, an optional wire name, and a close code
// and reason. Request 2 overall and request 1 of the counter's name are the same request, so both
// forms hit the second one. Garbage is the case where the connection survives but the reply is
// lost.
INSTANTIATE_TEST_SUITE_P(
    Faults, TransportFaultTest,
    ::testing::Values(FaultCase{"DropBeforeReply", {FaultKind::DropBeforeReply, 2}, true, false},
                      FaultCase{"DropAfterReply", {FaultKind::DropAfterReply, 1, std::string(GameServer::CounterWireName)}, true, true},
                      FaultCase{"Close1001", {FaultKind::Close, 2, {}, 1001, "going away"}, true, false},
                      FaultCase{"Duplicate", {FaultKind::Duplicate, 2}, false, true},
                      FaultCase{"Garbage", {FaultKind::Garbage, 1, std::string(GameServer::CounterWireName)}, false, false},
                      FaultCase{"HoldThenRelease", {FaultKind::Hold, 2}, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs the same fixture against a server that speaks TLS.
class SecureConnectionTest : public ConnectionTest {
protected:
    SecureConnectionTest() : ConnectionTest(/*tls=*/true) {}
};

TEST_F(SecureConnectionTest, WssIsAnOptInThatChecksTheServersCertificate) {
    // Replaces the settings from SetUp before connecting, keeping the key and turning TLS on.
    ConnectionSettings::Set({GameServer::TestKey, /*UseTls=*/true});
    // Without the test server's certificate among the trusted ones the connect fails.
    connection->Connect("127.0.0.1", server.Port());
    ASSERT_TRUE(Until([&] { return states.size() == 2; }));
    EXPECT_EQ(states, (std::vector<RequestStates>{RequestStates::Error, RequestStates::Aborted}));
    // The failure comes before the upgrade, so the server has no WebSocket connection to count.
    EXPECT_EQ(server.Loopback().WebSocketConnectionCount(), 0u);

    const std::string pem = server.Loopback().CertificatePem();
    // Sockets made from here on trust the test server's certificate. The text is captured by value
    // because the factory keeps the lambda beyond this statement.
    h.Engine().GetWeb().SetWebSocketFactory(
        [pem] { return engine::CreateNetworkWebSocket(engine::WebSocketOptions{pem}); });
    ConnectAndOpen();
    EXPECT_EQ(connection->Url(), "wss://127.0.0.1:" + std::to_string(server.Port()) + "/game");
    Send("get_mail", {{"a", 1}});
    ASSERT_TRUE(Until([&] { return replies.size() == 1; }));
    EXPECT_EQ(server.Requests().at(0).parameters, (ordered_json{{"a", 1}}));
}

// Stands apart from the fixture, since it needs the two components but no server and no open
// connection.
TEST(NetworkConnectWebSocketSingletonTest, HoldsTheConnectionAndTheDataFolder) {
    testsupport::EngineHarness h;
    // The singleton's state is static, so it is reset first for the null check below to hold
    // whatever ran before.
    NetworkConnectWebSocketSingleton::ResetStaticFields();
    EXPECT_EQ(NetworkConnectWebSocketSingleton::ConnectWebSocket(), nullptr);
    auto* root = h.Engine().CreateScene("Main")->CreateRoot("Network");
    auto* connection = root->AddComponent<ConnectWebSocket>();
    auto* singleton = root->AddComponent<NetworkConnectWebSocketSingleton>();
    // The component does not look for the connection itself; the field has to be assigned before
    // the static accessor returns it.
    singleton->ConnectWebSocketField = connection;
    EXPECT_EQ(NetworkConnectWebSocketSingleton::ConnectWebSocket(), connection);
    EXPECT_FALSE(NetworkConnectWebSocketSingleton::NetworkManager().Id());
    ASSERT_TRUE(NetworkConnectWebSocketSingleton::PersistentPath.has_value());
    EXPECT_EQ(*NetworkConnectWebSocketSingleton::PersistentPath, h.Engine().GetFiles().DataPath().string());
    // Reset while the harness is still alive, so that the path of this test's data folder does not
    // reach later tests.
    NetworkConnectWebSocketSingleton::ResetStaticFields();
    EXPECT_FALSE(NetworkConnectWebSocketSingleton::PersistentPath.has_value());
}

}  // namespace
