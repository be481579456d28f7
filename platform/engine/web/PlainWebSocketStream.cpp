// The websocket stream straight over TCP.

#include "platform/engine/web/BeastWebSocketStream.h"

namespace engine::web {

namespace {

class PlainWebSocketStream final : public BeastWebSocketStream<boost::beast::tcp_stream> {
public:
    explicit PlainWebSocketStream(boost::asio::io_context& io) : BeastWebSocketStream(io) {}

    bool Secure() const override { return false; }
    // With no TLS layer there is nothing to negotiate: done runs at once, inside this call, with
    // an empty error code that means success, so callers can take the same path for both kinds.
    void SecureHandshake(const std::string&, StreamDone done) override { done({}); }
};

}  // namespace

std::unique_ptr<WebSocketStream> MakePlainWebSocketStream(boost::asio::io_context& io) {
    return std::make_unique<PlainWebSocketStream>(io);
}

}  // namespace engine::web
