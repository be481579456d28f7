#pragma once
// One connection's websocket stream, plain or over TLS: the few operations the network client uses. Each kind
// instantiates Beast's stream templates in a unit of its own, so the client's unit sees none of them. Every
// operation runs on the io thread; its handler runs there too.

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/system/error_code.hpp>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/WebSocket.h"

namespace engine::web {

using StreamDone = std::function<void(boost::system::error_code)>;

// The end of one read: a message, the peer's close frame (with its code and reason) or a failure.
struct StreamRead {
    boost::system::error_code error;
    bool closedByPeer = false;
    uint16_t closeCode = 0;
    std::string closeReason;
    WebSocketMessage message;
};

class WebSocketStream {
public:
    virtual ~WebSocketStream() = default;

    virtual bool Secure() const = 0;
    // The TCP connect to the first endpoint that answers, given up after the timeout.
    virtual void Connect(const boost::asio::ip::tcp::resolver::results_type& endpoints,
                         std::chrono::seconds timeout, StreamDone done) = 0;
    // The TLS handshake of a secure stream, checking that the certificate names the host (a name or an address).
    virtual void SecureHandshake(const std::string& host, StreamDone done) = 0;
    // The websocket upgrade, with Beast's suggested client timeouts from here on.
    virtual void Handshake(const std::string& hostHeader, const std::string& path, StreamDone done) = 0;
    virtual void Read(std::function<void(StreamRead)> done) = 0;
    // The payload must stay alive until done runs.
    virtual void Write(bool binary, const std::string& payload, StreamDone done) = 0;
    virtual void Close(uint16_t code, const std::string& reason, StreamDone done) = 0;
    // Drops the TCP connection at once; pending operations end with an error.
    virtual void CloseSocket() = 0;
};

std::unique_ptr<WebSocketStream> MakePlainWebSocketStream(boost::asio::io_context& io);
std::unique_ptr<WebSocketStream> MakeTlsWebSocketStream(boost::asio::io_context& io, boost::asio::ssl::context& tls);

}  // namespace engine::web
