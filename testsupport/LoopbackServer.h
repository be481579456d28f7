#pragma once
// A small websocket and HTTP server on 127.0.0.1 with an ephemeral port, for tests. Websocket clients are
// echoed by default or answered by a handler; HTTP requests are answered from routes by path, and a route
// can hold its request open (to make a client's time limit fire). Requests and connections are recorded.
// It runs on one thread of its own; every setter is safe from the test thread.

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
    // Replies to one received frame; the default echoes it.
    using FrameHandler = std::function<std::vector<Frame>(const Frame&)>;

    // With tls, HTTP is served over TLS with a fresh self-signed certificate (no websockets then).
    explicit LoopbackServer(bool tls = false);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    uint16_t Port() const { return port_; }
    // "http://127.0.0.1:<port>" (or https) followed by the path.
    std::string HttpAddress(const std::string& path) const;
    // The certificate a TLS server presents; a client trusts it to reach the server.
    const std::string& CertificatePem() const { return certificate_.certificatePem; }

    void Route(const std::string& path, HttpReply reply);
    void SetFrameHandler(FrameHandler handler);
    // Starts the close handshake from the server on every open websocket.
    void CloseWebSockets(uint16_t code, const std::string& reason);

    std::vector<ReceivedRequest> Requests() const;
    // Paths of the websocket upgrades accepted so far.
    std::vector<std::string> WebSocketPaths() const;
    std::vector<Frame> ReceivedFrames() const;

    struct State;

private:
    std::shared_ptr<State> state_;
    uint16_t port_ = 0;
    SelfSignedCertificate certificate_;
};

}  // namespace testsupport
