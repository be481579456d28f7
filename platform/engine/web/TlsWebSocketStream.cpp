// The websocket stream over TLS over TCP.

#include <openssl/ssl.h>

#include <boost/asio/ssl.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include "platform/engine/web/BeastWebSocketStream.h"

namespace engine::web {

namespace {

class TlsWebSocketStream final : public BeastWebSocketStream<boost::beast::ssl_stream<boost::beast::tcp_stream>> {
public:
    TlsWebSocketStream(boost::asio::io_context& io, boost::asio::ssl::context& tls) : BeastWebSocketStream(io, tls) {}

    bool Secure() const override { return true; }

    void SecureHandshake(const std::string& host, StreamDone done) override {
        namespace ssl = boost::asio::ssl;
        // The websocket's next layer is the TLS stream. What is set on it here must be in place
        // before the handshake starts, because the name travels in the client's first message and
        // the certificate is checked while the handshake runs.
        auto& layer = ws_.next_layer();
        // Server name indication is for names only; the certificate check covers names and addresses.
        boost::beast::error_code notAnAddress;
        boost::asio::ip::make_address(host, notAnAddress);
        if (notAnAddress) SSL_set_tlsext_host_name(layer.native_handle(), host.c_str());
        layer.set_verify_callback(ssl::host_name_verification(host));
        layer.async_handshake(ssl::stream_base::client,
                              [done = std::move(done)](boost::beast::error_code ec) { done(ec); });
    }
};

}  // namespace

std::unique_ptr<WebSocketStream> MakeTlsWebSocketStream(boost::asio::io_context& io, boost::asio::ssl::context& tls) {
    return std::make_unique<TlsWebSocketStream>(io, tls);
}

}  // namespace engine::web
