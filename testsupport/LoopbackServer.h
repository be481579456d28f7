#pragma once
// A small websocket and HTTP server on 127.0.0.1 with an ephemeral port, for tests. Websocket clients are
// echoed by default or answered by a handler; HTTP requests are answered from routes by path, and a route
// can hold its request open (to make a client's time limit fire). Requests and connections are recorded.
// The server can also send frames at any time, close or drop a connection and hold websocket upgrades
// unanswered. It runs on one thread of its own; every call is safe from any thread, the handlers included.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "testsupport/SelfSignedCertificate.h"

namespace testsupport {

class LoopbackServer {
public:
    struct Frame {
        bool binary = true;
        std::string data;
    };
    struct HttpReply {
        int status = 200;
        std::string body;
        std::string contentType = "text/plain";
        bool hold = false;  // never answer; the connection stays open until the server stops
    };
    struct ReceivedRequest {
        std::string method;
        std::string target;
        std::string contentType;
        std::string body;
    };
    // A close handshake a client started: its connection's number, code and reason.
    struct ClientClose {
        uint64_t connection = 0;
        uint16_t code = 0;
        std::string reason;
    };
    // Replies to one received frame; the default echoes it.
    using FrameHandler = std::function<std::vector<Frame>(const Frame&)>;
    // Sees every received frame with its connection's number (1 for the first accepted upgrade, then in
    // order); it answers through Send, Close and Drop. Runs on the server's thread; replaces the frame handler.
    using ConnectionHandler = std::function<void(uint64_t connection, const Frame&)>;
    // Every connection, 0 in the calls below.
    static constexpr uint64_t AllConnections = 0;

    // With tls, HTTP and websockets are served over TLS with a fresh self-signed certificate.
    explicit LoopbackServer(bool tls = false);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    uint16_t Port() const { return port_; }
    // A loopback port where nothing listens, and nothing can start listening while the process runs.
    static uint16_t ClosedPort();
    bool Tls() const;
    // "http://127.0.0.1:<port>" (or https) followed by the path.
    std::string HttpAddress(const std::string& path) const;
    // The certificate a TLS server presents; a client trusts it to reach the server.
    const std::string& CertificatePem() const { return certificate_.certificatePem; }

    void Route(const std::string& path, HttpReply reply);
    // A route whose reply is worked out from the request (on the server's thread).
    using RouteFunction = std::function<HttpReply(const ReceivedRequest&)>;
    void Route(const std::string& path, RouteFunction reply);
    void SetFrameHandler(FrameHandler handler);
    void SetConnectionHandler(ConnectionHandler handler);
    // Called on the server's thread after each websocket event (an upgrade accepted or held, a frame handled,
    // a connection gone), so a test can wait on them without sleeping (EngineHarness::NotifyExternal).
    void SetEventNotifier(std::function<void()> notify);
    // Called on the server's thread when a client starts the close handshake.
    void SetClientCloseHandler(std::function<void(const ClientClose&)> handler);
    // Starts the close handshake from the server on every open websocket.
    void CloseWebSockets(uint16_t code, const std::string& reason);

    // Queues a frame to an open connection (or to every open one): pushes at any time, and the replies of a
    // connection handler. Frames to a connection that is not open are dropped. An upgrade the client has seen
    // answered may not be registered on the server's thread yet: what is asked of its number waits for it.
    void Send(uint64_t connection, Frame frame);
    // After the frames already queued to it, starts the close handshake with the code and reason.
    void Close(uint64_t connection, uint16_t code, const std::string& reason);
    // After the frames already queued to it, ends the TCP connection without a close handshake.
    void Drop(uint64_t connection);
    // While set, websocket upgrades are read and never answered (the connections stay open).
    void HoldUpgrades(bool hold);

    // Websocket upgrades accepted so far, those still open and those held unanswered.
    size_t WebSocketConnectionCount() const;
    size_t OpenWebSocketCount() const;
    size_t HeldUpgradeCount() const;

    std::vector<ReceivedRequest> Requests() const;
    // Paths of the websocket upgrades accepted so far.
    std::vector<std::string> WebSocketPaths() const;
    std::vector<Frame> ReceivedFrames() const;
    // The close handshakes the clients started, in the order they came; a connection that dropped without
    // one is not listed.
    std::vector<ClientClose> ClientCloses() const;

    struct State;

private:
    std::shared_ptr<State> state_;
    uint16_t port_ = 0;
    SelfSignedCertificate certificate_;
};

}  // namespace testsupport
