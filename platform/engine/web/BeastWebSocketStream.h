/*
 * Drives one client websocket over Boost.Beast, from the TCP connect to the close, and hands each
 * result to the caller's callback. The operations share ws_ and are called in order: Connect,
 * SecureHandshake, Handshake, then reads and writes until Close or CloseSocket. A read gathers in
 * buffer_ and is copied into a StreamRead, so callers get plain data and no Beast types.
 */
#pragma once
// The websocket stream over Beast for one kind of lower layer; included only by the unit of that kind.

#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <string>
#include <utility>

#include "platform/engine/web/WebSocketStream.h"

namespace engine::web {

template <class Next>
class BeastWebSocketStream : public WebSocketStream {
public:
    template <class... Args>
    explicit BeastWebSocketStream(Args&&... args) : ws_(std::forward<Args>(args)...) {}

    void Connect(const boost::asio::ip::tcp::resolver::results_type& endpoints, std::chrono::seconds timeout,
                 StreamDone done) override {
        auto& lowest = boost::beast::get_lowest_layer(ws_);
        // The deadline belongs to the TCP layer, so it still runs during a TLS handshake made
        // after the connect, until Handshake lifts it.
        lowest.expires_after(timeout);
        lowest.async_connect(endpoints, [done = std::move(done)](boost::beast::error_code ec,
                                                                 const boost::asio::ip::tcp::endpoint&) { done(ec); });
    }

    void Handshake(const std::string& hostHeader, const std::string& path, StreamDone done) override {
        namespace websocket = boost::beast::websocket;
        // The websocket layer keeps timeouts of its own; the TCP deadline left from Connect would
        // otherwise cut a healthy connection.
        boost::beast::get_lowest_layer(ws_).expires_never();
        ws_.set_option(websocket::stream_base::timeout::suggested(boost::beast::role_type::client));
        ws_.async_handshake(hostHeader, path.empty() ? "/" : path,
                            [done = std::move(done)](boost::beast::error_code ec) { done(ec); });
    }

    void Read(std::function<void(StreamRead)> done) override {
        // The handler uses this and buffer_, so the stream must outlive the read, and one read
        // must end before the next starts.
        ws_.async_read(buffer_, [this, done = std::move(done)](boost::beast::error_code ec, size_t) {
            StreamRead read;
            if (ec == boost::beast::websocket::error::closed) {
                read.closedByPeer = true;
                const auto& reason = ws_.reason();
                read.closeCode = reason.code;
                read.closeReason.assign(reason.reason.data(), reason.reason.size());
            } else if (ec) {
                read.error = ec;
            } else {
                read.message.binary = ws_.got_binary();
                auto data = buffer_.data();
                const auto* bytes = static_cast<const uint8_t*>(data.data());
                read.message.data.assign(bytes, bytes + data.size());
            }
            // Emptied after a failure too, and before done runs, since done may start the next
            // read into the same buffer.
            buffer_.consume(buffer_.size());
            done(std::move(read));
        });
    }

    void Write(bool binary, const std::string& payload, StreamDone done) override {
        // The mode stays set on the stream, so each message chooses its own.
        ws_.binary(binary);
        ws_.async_write(boost::asio::buffer(payload),
                        [done = std::move(done)](boost::beast::error_code ec, size_t) { done(ec); });
    }

    void Close(uint16_t code, const std::string& reason, StreamDone done) override {
        namespace websocket = boost::beast::websocket;
        ws_.async_close(websocket::close_reason(static_cast<websocket::close_code>(code), reason),
                        [done = std::move(done)](boost::beast::error_code ec) { done(ec); });
    }

    void CloseSocket() override {
        boost::beast::error_code ignored;
        boost::beast::get_lowest_layer(ws_).socket().close(ignored);
    }

protected:
    boost::beast::websocket::stream<Next> ws_;
    boost::beast::flat_buffer buffer_;
};

}  // namespace engine::web
