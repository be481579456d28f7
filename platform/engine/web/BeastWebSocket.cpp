// The network websocket client over Beast, plain or over TLS. Each client runs its own io thread; every
// handler runs there. All connection state is touched on that thread only; the public calls post to it.

#include <openssl/ssl.h>

#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <chrono>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <variant>
#include <vector>

#include "platform/engine/WebAddress.h"
#include "platform/engine/WebSocket.h"

namespace engine {

namespace {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace net = boost::asio;
namespace ssl = net::ssl;
using tcp = net::ip::tcp;

// Time allowed for the TCP connect; the handshake has Beast's client default on top.
constexpr auto kConnectTimeout = std::chrono::seconds(30);

using PlainStream = websocket::stream<beast::tcp_stream>;
using TlsStream = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

struct Impl {
    explicit Impl(WebSocketOptions options) : options(std::move(options)) {}

    WebSocketOptions options;
    net::io_context io;
    net::executor_work_guard<net::io_context::executor_type> guard = net::make_work_guard(io);
    tcp::resolver resolver{io};
    std::optional<ssl::context> tls;  // made on the first secure connect
    // One per connection attempt. Those of earlier attempts stay until the client goes: their cancelled
    // operations still refer to their stream and buffers.
    struct Connection {
        explicit Connection(net::io_context& io) : stream(std::in_place_type<PlainStream>, io) {}
        Connection(net::io_context& io, ssl::context& tls) : stream(std::in_place_type<TlsStream>, io, tls) {}
        std::variant<PlainStream, TlsStream> stream;
        beast::flat_buffer buffer;
        std::deque<std::pair<bool, std::string>> outbox;  // frames waiting to be written, the first in flight
    };
    std::unique_ptr<Connection> connection;
    std::vector<std::unique_ptr<Connection>> retired;
    Connection* current = nullptr;
    bool writing = false;
    std::atomic<WebSocketState> state{WebSocketState::Idle};
    uint64_t attempt = 0;   // handlers of an earlier attempt find a newer number and do nothing
    bool reported = false;  // onClose has run for the current attempt
    bool closeRequested = false;
    uint16_t closeCode = WebSocketCloseCode::Normal;
    std::string closeReason;

    std::mutex handlerMutex;
    IWebSocket::Handlers handlers;

    template <typename F>
    F Handler(F IWebSocket::Handlers::*member) {
        std::lock_guard lock(handlerMutex);
        return handlers.*member;
    }

    // Runs f on the current connection's websocket stream, whichever kind it is.
    template <typename F>
    void With(F&& f) {
        std::visit(std::forward<F>(f), current->stream);
    }
    beast::tcp_stream& Lowest() {
        return std::visit([](auto& ws) -> beast::tcp_stream& { return beast::get_lowest_layer(ws); }, current->stream);
    }

    ssl::context& TlsContext() {
        if (!tls) {
            tls.emplace(ssl::context::tls_client);
            tls->set_default_verify_paths();
            tls->set_verify_mode(ssl::verify_peer);
            if (!options.extraCertificateAuthorities.empty())
                tls->add_certificate_authority(net::buffer(options.extraCertificateAuthorities));
        }
        return *tls;
    }

    void Start(const std::string& host, uint16_t port, const std::string& path, bool secure) {
        if (current && !reported) Report(WebSocketCloseCode::Normal, {});
        const uint64_t id = ++attempt;
        reported = false;
        closeRequested = false;
        writing = false;
        state = WebSocketState::Connecting;
        if (connection) retired.push_back(std::move(connection));
        connection = secure ? std::make_unique<Connection>(io, TlsContext()) : std::make_unique<Connection>(io);
        current = connection.get();
        std::string bare(StripBrackets(host));
        std::string hostHeader =
            (bare.find(':') != std::string::npos ? "[" + bare + "]" : bare) + ":" + std::to_string(port);
        resolver.async_resolve(
            bare, std::to_string(port),
            [this, id, bare, hostHeader, path](beast::error_code ec, tcp::resolver::results_type results) {
                if (id != attempt || reported) return;
                if (ec || closeRequested) return Fail(ec);
                Lowest().expires_after(kConnectTimeout);
                Lowest().async_connect(results,
                                       [this, id, bare, hostHeader, path](beast::error_code ec, const tcp::endpoint&) {
                                           if (id != attempt || reported) return;
                                           if (ec || closeRequested) return Fail(ec);
                                           if (std::holds_alternative<TlsStream>(current->stream))
                                               SecureHandshake(id, bare, hostHeader, path);
                                           else
                                               Handshake(id, hostHeader, path);
                                       });
            });
    }

    void SecureHandshake(uint64_t id, const std::string& host, const std::string& hostHeader, const std::string& path) {
        auto& layer = std::get<TlsStream>(current->stream).next_layer();
        // Server name indication is for names only; the certificate check covers names and addresses.
        beast::error_code notAnAddress;
        net::ip::make_address(host, notAnAddress);
        if (notAnAddress) SSL_set_tlsext_host_name(layer.native_handle(), host.c_str());
        layer.set_verify_callback(ssl::host_name_verification(host));
        layer.async_handshake(ssl::stream_base::client, [this, id, hostHeader, path](beast::error_code ec) {
            if (id != attempt || reported) return;
            if (ec || closeRequested) return Fail(ec);
            Handshake(id, hostHeader, path);
        });
    }

    void Handshake(uint64_t id, const std::string& hostHeader, const std::string& path) {
        Lowest().expires_never();
        With([&](auto& ws) {
            ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
            ws.async_handshake(hostHeader, path.empty() ? "/" : path, [this, id](beast::error_code ec) {
                if (id != attempt || reported) return;
                if (ec || closeRequested) return Fail(ec);
                state = WebSocketState::Open;
                if (auto onOpen = Handler(&IWebSocket::Handlers::onOpen)) onOpen();
                if (id != attempt || reported) return;  // the open handler may have closed or reconnected
                Read(id);
                if (!current->outbox.empty() && !writing) Write(id);
            });
        });
    }

    void Read(uint64_t id) {
        With([&](auto& ws) {
            ws.async_read(current->buffer, [this, id, &ws](beast::error_code ec, size_t) {
                if (id != attempt || reported) return;
                if (ec == websocket::error::closed) {
                    if (closeRequested) return Report(closeCode, closeReason);
                    const auto& r = ws.reason();
                    return Report(r.code, std::string(r.reason.data(), r.reason.size()));
                }
                if (ec) {
                    if (state == WebSocketState::Closing) return;  // the close operation reports the end
                    return Fail(ec);
                }
                WebSocketMessage message;
                message.binary = ws.got_binary();
                auto data = current->buffer.data();
                const auto* bytes = static_cast<const uint8_t*>(data.data());
                message.data.assign(bytes, bytes + data.size());
                current->buffer.consume(current->buffer.size());
                if (auto onMessage = Handler(&IWebSocket::Handlers::onMessage)) onMessage(message);
                if (id != attempt || reported) return;
                Read(id);
            });
        });
    }

    void Queue(bool binary, std::string payload) {
        current->outbox.emplace_back(binary, std::move(payload));
        if (state == WebSocketState::Open && !writing) Write(attempt);
    }

    void Write(uint64_t id) {
        writing = true;
        With([&](auto& ws) {
            ws.binary(current->outbox.front().first);
            ws.async_write(net::buffer(current->outbox.front().second), [this, id](beast::error_code ec, size_t) {
                if (id != attempt || reported) return;
                writing = false;
                if (ec) return Fail(ec);
                current->outbox.pop_front();
                if (!current->outbox.empty()) return Write(id);
                if (closeRequested && state == WebSocketState::Open) Close(id);
            });
        });
    }

    void RequestClose(uint16_t code, const std::string& reason) {
        if (!current || reported || closeRequested) return;
        closeRequested = true;
        closeCode = code;
        closeReason = reason;
        if (state == WebSocketState::Open) {
            if (!writing) Close(attempt);
        } else {
            // Still connecting: abandon the attempt; its handler reports the requested close.
            beast::error_code ignored;
            resolver.cancel();
            Lowest().socket().close(ignored);
        }
    }

    void CloseNow(uint16_t code, const std::string& reason) {
        if (!current || reported) return;
        resolver.cancel();
        Report(code, reason);
    }

    void Close(uint64_t id) {
        state = WebSocketState::Closing;
        With([&](auto& ws) {
            ws.async_close(websocket::close_reason(static_cast<websocket::close_code>(closeCode), closeReason),
                           [this, id](beast::error_code ec) {
                               if (id != attempt || reported) return;
                               if (ec) return Fail(ec);
                               Report(closeCode, closeReason);
                           });
        });
    }

    // A failure ends the attempt with onError then onClose; after a requested close it is that close.
    void Fail(beast::error_code ec) {
        if (reported) return;
        if (closeRequested) return Report(closeCode, closeReason);
        if (auto onError = Handler(&IWebSocket::Handlers::onError)) onError(ec ? ec.message() : "connection failed");
        if (!reported) Report(WebSocketCloseCode::Abnormal, {});
    }

    void Report(uint16_t code, const std::string& reason) {
        reported = true;
        state = WebSocketState::Closed;
        beast::error_code ignored;
        Lowest().socket().close(ignored);
        if (auto onClose = Handler(&IWebSocket::Handlers::onClose)) onClose(code, reason);
    }
};

class NetworkWebSocket final : public IWebSocket {
public:
    explicit NetworkWebSocket(const WebSocketOptions& options) : impl_(std::make_shared<Impl>(options)) {
        if (!options.extraCertificateAuthorities.empty()) {
            // Checked here, so a bad setting is reported to the caller rather than on the client's thread.
            ssl::context probe(ssl::context::tls_client);
            beast::error_code ec;
            probe.add_certificate_authority(net::buffer(options.extraCertificateAuthorities), ec);
            if (ec) throw std::invalid_argument("Unreadable certificate authorities: " + ec.message());
        }
        thread_ = std::thread([impl = impl_] { impl->io.run(); });
    }

    ~NetworkWebSocket() override {
        ClearHandlers();
        impl_->io.stop();
        // A client destroyed by one of its own handlers cannot wait for its thread: the thread keeps the
        // state alive until the handler has returned.
        if (thread_.get_id() == std::this_thread::get_id())
            thread_.detach();
        else
            thread_.join();
    }

    void SetHandlers(Handlers handlers) override {
        std::lock_guard lock(impl_->handlerMutex);
        impl_->handlers = std::move(handlers);
    }

    void ClearHandlers() override { SetHandlers({}); }

    void ConnectAsync(const std::string& host, uint16_t port, const std::string& path) override {
        Connect(host, port, path, false);
    }

    void ConnectSecureAsync(const std::string& host, uint16_t port, const std::string& path) override {
        Connect(host, port, path, true);
    }

    bool Send(std::vector<uint8_t> bytes) override { return Post(true, std::string(bytes.begin(), bytes.end())); }

    bool SendText(std::string text) override { return Post(false, std::move(text)); }

    void CloseAsync(uint16_t code, const std::string& reason) override {
        net::post(impl_->io, [impl = impl_.get(), code, reason] { impl->RequestClose(code, reason); });
    }

    void CloseNow(uint16_t code, const std::string& reason) override {
        if (thread_.get_id() == std::this_thread::get_id()) return impl_->CloseNow(code, reason);
        std::promise<void> done;
        auto finished = done.get_future();
        net::post(impl_->io, [impl = impl_.get(), code, reason, &done] {
            impl->CloseNow(code, reason);
            done.set_value();
        });
        finished.wait();
    }

    WebSocketState State() const override { return impl_->state; }

private:
    void Connect(const std::string& host, uint16_t port, const std::string& path, bool secure) {
        impl_->state = WebSocketState::Connecting;
        net::post(impl_->io, [impl = impl_.get(), host, port, path, secure] { impl->Start(host, port, path, secure); });
    }

    bool Post(bool binary, std::string payload) {
        if (impl_->state != WebSocketState::Open) return false;
        net::post(impl_->io, [impl = impl_.get(), binary, payload = std::move(payload)]() mutable {
            if (impl->state == WebSocketState::Open && !impl->closeRequested) impl->Queue(binary, std::move(payload));
        });
        return true;
    }

    std::shared_ptr<Impl> impl_;
    std::thread thread_;
};

}  // namespace

std::unique_ptr<IWebSocket> CreateNetworkWebSocket(const WebSocketOptions& options) {
    return std::make_unique<NetworkWebSocket>(options);
}

}  // namespace engine
