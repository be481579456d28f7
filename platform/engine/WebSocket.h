#pragma once
// A websocket client: connect to host, port and path, send binary or text frames, close with a code and
// reason. Open, message, close and error are reported on the client's own thread, never on the caller's;
// the game hands them to its main thread itself. Handlers can be replaced or cleared from any thread,
// including from inside a handler.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct WebSocketMessage {
    bool binary = true;
    std::vector<uint8_t> data;
    std::string Text() const { return std::string(data.begin(), data.end()); }
};

enum class WebSocketState { Idle, Connecting, Open, Closing, Closed };

// Close codes used by the client itself.
struct WebSocketCloseCode {
    static constexpr uint16_t Normal = 1000;
    // The connection ended without a close handshake (a failed connect, a dropped link).
    static constexpr uint16_t Abnormal = 1006;
};

class IWebSocket {
public:
    struct Handlers {
        std::function<void()> onOpen;
        std::function<void(const WebSocketMessage&)> onMessage;
        // Runs once per connection attempt, last: with the requested code and reason after CloseAsync, with
        // the peer's after a close the server began, with Abnormal and an empty reason after an error.
        std::function<void(uint16_t code, const std::string& reason)> onClose;
        // A connect, handshake, read or write failure; onClose follows.
        std::function<void(const std::string& message)> onError;
    };

    // Destroying the client drops the connection at once; no handler runs once the destructor has returned.
    virtual ~IWebSocket() = default;

    virtual void SetHandlers(Handlers handlers) = 0;
    virtual void ClearHandlers() = 0;

    // Starts connecting to ws://host:port/path; the host may be a name or an address, IPv6 with or without
    // brackets. Connecting again first drops the current connection.
    virtual void ConnectAsync(const std::string& host, uint16_t port, const std::string& path) = 0;
    // The same over TLS (wss://): the server's certificate must be trusted and name the host (a name or an
    // address); a certificate that fails either check ends the attempt with onError and onClose.
    virtual void ConnectSecureAsync(const std::string& host, uint16_t port, const std::string& path) = 0;
    // Queues a frame; false (and nothing sent) unless the connection is open.
    virtual bool Send(std::vector<uint8_t> bytes) = 0;
    virtual bool SendText(std::string text) = 0;
    // Starts the close handshake; onClose reports its end. Does nothing when there is no connection.
    virtual void CloseAsync(uint16_t code, const std::string& reason) = 0;
    // Drops the connection at once, without waiting for the peer, and returns once onClose (with this code
    // and reason) has run on the client's thread. Does nothing when there is no connection.
    virtual void CloseNow(uint16_t code, const std::string& reason) = 0;
    virtual WebSocketState State() const = 0;
};

struct WebSocketOptions {
    // PEM certificates trusted for wss besides the system's (a private server, a test server).
    std::string extraCertificateAuthorities;
};

// The network client, one thread per client. Unreadable extra certificates are a std::invalid_argument.
std::unique_ptr<IWebSocket> CreateNetworkWebSocket(const WebSocketOptions& options = {});

}  // namespace engine
