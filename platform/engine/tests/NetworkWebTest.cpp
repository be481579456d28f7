// The network backends against the loopback server: real sockets on 127.0.0.1, waits on condition
// variables with generous limits, never sleeps.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "platform/engine/Web.h"
#include "platform/engine/WebSocket.h"
#include "testsupport/LoopbackServer.h"
#include "testsupport/ThreadSignal.h"

namespace {

using namespace std::chrono_literals;

class NetworkHttpTest : public ::testing::Test {
protected:
    NetworkHttpTest() : web(engine::CreateNetworkHttpBackend()) {
        web.SetArrivalNotifier([this] { signal.Notify([this] { ++arrived; }); });
    }

    // Runs completion phases until the operation has finished, waking on each arrival.
    void Finish(const engine::HttpOperation& op) {
        while (!op.IsDone()) {
            const int seen = signal.Locked([this] { return arrived; });
            web.RunCompletions(++frame);
            if (op.IsDone()) break;
            ASSERT_TRUE(signal.WaitFor([&] { return arrived > seen; })) << "no result for " << op.Request().address;
        }
    }

    testsupport::LoopbackServer server;
    testsupport::ThreadSignal signal;
    int arrived = 0;
    int64_t frame = 0;
    engine::Web web;
};

TEST_F(NetworkHttpTest, GetAndPostAgainstTheLoopbackServer) {
    server.Route("/SpeedFile.txt", {200, "speed", "text/plain", false});
    server.Route("/get_config/", {200, std::string("\x01\x02\x00\xff", 4), "application/octet-stream", false});

    int callbacks = 0;
    auto get = web.Get(server.HttpAddress("/SpeedFile.txt?v=1"), 5, [&](const engine::HttpOperation&) { ++callbacks; });
    auto post = web.PostForm(server.HttpAddress("/get_config/"), {{"c", "QUJD+/="}}, 10);
    auto missing = web.Get(server.HttpAddress("/none"), 5);
    Finish(*get);
    Finish(*post);
    Finish(*missing);

    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(get->Result().status, 200);
    EXPECT_TRUE(get->Result().Succeeded());
    EXPECT_EQ(get->Result().BodyText(), "speed");
    EXPECT_EQ(post->Result().body, (std::vector<uint8_t>{1, 2, 0, 255}));
    EXPECT_EQ(missing->Result().status, 404);
    EXPECT_EQ(missing->Result().error, "HTTP 404 Not Found");
    EXPECT_EQ(missing->Result().BodyText(), "not found");

    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    auto posted = std::find_if(requests.begin(), requests.end(), [](auto& r) { return r.method == "POST"; });
    ASSERT_NE(posted, requests.end());
    EXPECT_EQ(posted->target, "/get_config/");
    EXPECT_EQ(posted->contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(posted->body, "c=QUJD%2B%2F%3D");
}

TEST_F(NetworkHttpTest, ARawBodyPostCarriesTheBytesAsTheyAreWithoutAFormType) {
    server.Route("/log", {200, "ok", "text/plain", false});
    const std::vector<uint8_t> bytes{0x78, 0x9c, 0x00, 0xff, '=', '+'};
    auto post = web.PostBytes(server.HttpAddress("/log"), bytes, 10);
    Finish(*post);
    EXPECT_TRUE(post->Result().Succeeded()) << post->Result().error;

    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].body, std::string(bytes.begin(), bytes.end()));
    EXPECT_NE(requests[0].contentType, "application/x-www-form-urlencoded");
}

TEST_F(NetworkHttpTest, TimeLimitFiresOnAServerThatNeverAnswers) {
    server.Route("/slow", {200, "", "text/plain", /*hold=*/true});
    const auto start = std::chrono::steady_clock::now();
    auto op = web.Get(server.HttpAddress("/slow"), 0.2);
    Finish(*op);
    EXPECT_EQ(op->Result().error, engine::HttpResult::TimeoutError);
    EXPECT_EQ(op->Result().status, 0);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 150ms);
}

TEST_F(NetworkHttpTest, UnreachablePortAndBadAddressesReportErrors) {
    auto refused = web.Get("http://127.0.0.1:" + std::to_string(testsupport::LoopbackServer::ClosedPort()) + "/", 5);
    auto invalid = web.Get("not an address", 5);
    auto wsScheme = web.Get("ws://127.0.0.1/", 5);
    Finish(*refused);
    Finish(*invalid);
    Finish(*wsScheme);
    EXPECT_EQ(refused->Result().status, 0);
    EXPECT_FALSE(refused->Result().Succeeded());
    EXPECT_NE(refused->Result().error.find("refused"), std::string::npos) << refused->Result().error;
    EXPECT_EQ(invalid->Result().error, "Invalid address: not an address");
    EXPECT_EQ(wsScheme->Result().error, "Unsupported address scheme: ws");
}

TEST(NetworkHttpsTest, TrustedCertificateIsAcceptedAndAnUnknownOneRefused) {
    testsupport::LoopbackServer server(/*tls=*/true);
    server.Route("/SpeedFile.txt", {200, "secure", "text/plain", false});
    const std::string address = server.HttpAddress("/SpeedFile.txt");
    ASSERT_EQ(address.rfind("https://", 0), 0u);

    auto fetch = [&](engine::HttpBackendOptions options) {
        testsupport::ThreadSignal signal;
        std::optional<engine::HttpResult> result;
        auto backend = engine::CreateNetworkHttpBackend(options);
        engine::HttpRequest request;
        request.address = address;
        request.timeoutSeconds = 10;
        backend->Send(std::move(request), [&](engine::HttpResult r) { signal.Notify([&] { result = std::move(r); }); });
        EXPECT_TRUE(signal.WaitFor([&] { return result.has_value(); }));
        return signal.Locked([&] { return result.value_or(engine::HttpResult{}); });
    };
    auto trusted = fetch({server.CertificatePem()});
    EXPECT_TRUE(trusted.Succeeded()) << trusted.error;
    EXPECT_EQ(trusted.BodyText(), "secure");
    auto unknown = fetch({});
    EXPECT_EQ(unknown.status, 0);
    EXPECT_NE(unknown.error.find("certificate verify failed"), std::string::npos) << unknown.error;
    EXPECT_THROW(engine::CreateNetworkHttpBackend({"not a certificate"}), std::invalid_argument);
}

TEST_F(NetworkHttpTest, DestroyingTheLayerWithARequestInFlightIsSafe) {
    server.Route("/slow", {200, "", "text/plain", /*hold=*/true});
    auto web2 = std::make_unique<engine::Web>(engine::CreateNetworkHttpBackend());
    bool called = false;
    auto op = web2->Get(server.HttpAddress("/slow"), 0, [&](const engine::HttpOperation&) { called = true; });
    web2.reset();
    EXPECT_FALSE(called);
    EXPECT_FALSE(op->IsDone());
}

// Records websocket events with the thread they ran on.
struct SocketEvents {
    testsupport::ThreadSignal signal;
    std::vector<std::string> events;
    std::vector<std::thread::id> threads;

    engine::IWebSocket::Handlers Handlers() {
        auto add = [this](std::string e) {
            signal.Notify([&] {
                events.push_back(std::move(e));
                threads.push_back(std::this_thread::get_id());
            });
        };
        return {
            [add] { add("open"); },
            [add](const engine::WebSocketMessage& m) { add((m.binary ? "binary:" : "text:") + m.Text()); },
            [add](uint16_t code, const std::string& reason) { add("close:" + std::to_string(code) + ":" + reason); },
            [add](const std::string&) { add("error"); },
        };
    }
    bool WaitForCount(size_t n) {
        return signal.WaitFor([&] { return events.size() >= n; });
    }
    std::vector<std::string> Events() {
        return signal.Locked([&] { return events; });
    }
};

// A client with recording handlers and the loopback server it talks to.
class NetworkWebSocketTest : public ::testing::Test {
protected:
    NetworkWebSocketTest() { socket->SetHandlers(seen.Handlers()); }
    // Connects and waits for the open event (the n-th event recorded).
    void ConnectAndWaitOpen(size_t eventCount = 1, const std::string& host = "127.0.0.1") {
        socket->ConnectAsync(host, server.Port(), "/game");
        ASSERT_TRUE(seen.WaitForCount(eventCount));
        ASSERT_EQ(seen.Events().back(), "open");
    }

    testsupport::LoopbackServer server;
    SocketEvents seen;
    std::unique_ptr<engine::IWebSocket> socket = engine::CreateNetworkWebSocket();
};

TEST_F(NetworkWebSocketTest, EchoDeliversOpenMessagesAndCloseOffTheCallingThread) {
    EXPECT_FALSE(socket->Send({1}));  // not open yet: nothing sent
    ConnectAndWaitOpen();
    EXPECT_EQ(socket->State(), engine::WebSocketState::Open);
    EXPECT_TRUE(socket->Send({'P', 0x00, 0xff}));
    EXPECT_TRUE(socket->SendText("[\"heart_beat\",{}]"));
    ASSERT_TRUE(seen.WaitForCount(3));
    socket->CloseAsync(engine::WebSocketCloseCode::Normal, "Bye!");
    ASSERT_TRUE(seen.WaitForCount(4));

    EXPECT_EQ(seen.Events(), (std::vector<std::string>{"open", std::string("binary:P\x00\xff", 10),
                                                       "text:[\"heart_beat\",{}]", "close:1000:Bye!"}));
    for (auto id : seen.signal.Locked([&] { return seen.threads; })) EXPECT_NE(id, std::this_thread::get_id());
    EXPECT_EQ(socket->State(), engine::WebSocketState::Closed);
    EXPECT_EQ(server.WebSocketPaths(), std::vector<std::string>{"/game"});
    EXPECT_FALSE(socket->Send({1}));
}

TEST_F(NetworkWebSocketTest, ServerCloseAndScriptedRepliesReachTheClient) {
    server.SetFrameHandler([](const testsupport::LoopbackServer::Frame& f) {
        return std::vector<testsupport::LoopbackServer::Frame>{{false, "reply1:" + f.data}, {true, "reply2"}};
    });
    ConnectAndWaitOpen(1, "[127.0.0.1]");  // brackets are accepted around any literal
    socket->SendText("ping");
    ASSERT_TRUE(seen.WaitForCount(3));
    server.CloseWebSockets(4000, "maintenance");
    ASSERT_TRUE(seen.WaitForCount(4));
    EXPECT_EQ(seen.Events(),
              (std::vector<std::string>{"open", "text:reply1:ping", "binary:reply2", "close:4000:maintenance"}));
}

TEST_F(NetworkWebSocketTest, CloseNowReportsTheCloseBeforeItReturns) {
    ConnectAndWaitOpen();
    socket->CloseNow(engine::WebSocketCloseCode::Normal, "replaced");
    EXPECT_EQ(seen.Events(), (std::vector<std::string>{"open", "close:1000:replaced"}));
    EXPECT_EQ(socket->State(), engine::WebSocketState::Closed);
    socket->CloseNow(engine::WebSocketCloseCode::Normal, "again");  // nothing left to close
    socket->CloseAsync(engine::WebSocketCloseCode::Normal, "again");
    // The same client connects again; the earlier connection's events never come back.
    ConnectAndWaitOpen(3);
    socket->CloseAsync(4001, "done");
    ASSERT_TRUE(seen.WaitForCount(4));
    EXPECT_EQ(seen.Events(), (std::vector<std::string>{"open", "close:1000:replaced", "open", "close:4001:done"}));
}

TEST_F(NetworkWebSocketTest, RefusedConnectReportsErrorThenAbnormalClose) {
    socket->ConnectAsync("127.0.0.1", testsupport::LoopbackServer::ClosedPort(), "/game");
    ASSERT_TRUE(seen.WaitForCount(2));
    EXPECT_EQ(seen.Events(), (std::vector<std::string>{"error", "close:1006:"}));
    EXPECT_EQ(socket->State(), engine::WebSocketState::Closed);
}

TEST_F(NetworkWebSocketTest, DestroyedWhileOpenRunsNoFurtherHandler) {
    ConnectAndWaitOpen();
    socket.reset();
    EXPECT_EQ(seen.Events(), std::vector<std::string>{"open"});
}

TEST_F(NetworkWebSocketTest, DestroyedFromItsOwnHandlerIsSafe) {
    testsupport::ThreadSignal done;
    bool destroyed = false;
    engine::IWebSocket* raw = socket.get();
    auto holder = std::make_shared<std::unique_ptr<engine::IWebSocket>>(std::move(socket));
    engine::IWebSocket::Handlers handlers;
    handlers.onOpen = [holder, &done, &destroyed] {
        auto self = std::move(*holder);
        self.reset();
        done.Notify([&] { destroyed = true; });
    };
    raw->SetHandlers(std::move(handlers));
    raw->ConnectAsync("127.0.0.1", server.Port(), "/game");
    ASSERT_TRUE(done.WaitFor([&] { return destroyed; }));
}

TEST(NetworkSecureWebSocketTest, TrustedCertificateConnectsAndAnUnknownOneIsRefused) {
    testsupport::LoopbackServer server(/*tls=*/true);
    {
        SocketEvents seen;
        auto socket = engine::CreateNetworkWebSocket({server.CertificatePem()});
        socket->SetHandlers(seen.Handlers());
        socket->ConnectSecureAsync("127.0.0.1", server.Port(), "/game");
        ASSERT_TRUE(seen.WaitForCount(1));
        EXPECT_TRUE(socket->Send({'w', 's', 's'}));
        ASSERT_TRUE(seen.WaitForCount(2));
        socket->CloseAsync(engine::WebSocketCloseCode::Normal, "Bye!");
        ASSERT_TRUE(seen.WaitForCount(3));
        EXPECT_EQ(seen.Events(), (std::vector<std::string>{"open", "binary:wss", "close:1000:Bye!"}));
    }
    {
        SocketEvents seen;
        auto socket = engine::CreateNetworkWebSocket();  // the system's authorities only
        socket->SetHandlers(seen.Handlers());
        socket->ConnectSecureAsync("127.0.0.1", server.Port(), "/game");
        ASSERT_TRUE(seen.WaitForCount(2));
        EXPECT_EQ(seen.Events(), (std::vector<std::string>{"error", "close:1006:"}));
    }
    EXPECT_EQ(server.WebSocketPaths(), std::vector<std::string>{"/game"});
    EXPECT_THROW(engine::CreateNetworkWebSocket({"not a certificate"}), std::invalid_argument);
}

}  // namespace
