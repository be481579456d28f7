// The network websocket client over Beast, plain or over TLS. Each client runs its own io thread; every
// handler runs there. All connection state is touched on that thread only; the public calls post to it. The
// streams themselves sit behind WebSocketStream, one unit per kind.

#include <atomic>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl/context.hpp>
#include <chrono>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/engine/WebAddress.h"
#include "platform/engine/WebSocket.h"
#include "platform/engine/web/WebSocketStream.h"

namespace engine {

namespace {

namespace net = boost::asio;
namespace ssl = net::ssl;
using tcp = net::ip::tcp;
using error_code = boost::system::error_code;
using web::WebSocketStream;

// Time allowed for the TCP connect; the handshake has Beast's client default on top.
constexpr auto kConnectTimeout = std::chrono::seconds(30);

// The state of a client, shared by NetworkWebSocket and its io thread. An attempt goes through
// Start, Connect, SecureHandshake when secure, and Handshake; then Read re-arms itself while Write
// empties the outbox. Every attempt that ends does so through Report. Each handler first checks
// `id != attempt || reported`, because operations that were cancelled or replaced still call back.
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
        explicit Connection(std::unique_ptr<WebSocketStream> stream) : stream(std::move(stream)) {}
        std::unique_ptr<WebSocketStream> stream;
        std::deque<std::pair<bool, std::string>> outbox;  // frames waiting to be written, the first in flight
    };
    std::unique_ptr<Connection> connection;
    std::vector<std::unique_ptr<Connection>> retired;
    // Null until the first Start; after that it points to the latest connection, even once that is
    // closed.
    Connection* current = nullptr;
    // A write is in flight. A websocket stream takes one write at a time, so further frames wait
    // in the outbox.
    bool writing = false;
    // Atomic because State, Post and Connect use it on the caller's thread.
    std::atomic<WebSocketState> state{WebSocketState::Idle};
    uint64_t attempt = 0;   // handlers of an earlier attempt find a newer number and do nothing
    bool reported = false;  // onClose has run for the current attempt
    bool closeRequested = false;
    uint16_t closeCode = WebSocketCloseCode::Normal;
    std::string closeReason;

    std::mutex handlerMutex;
    IWebSocket::Handlers handlers;

    // Returns a copy taken under the lock, so the callback runs with the lock released. A callback
    // can then replace or clear the handlers without deadlock, and its own copy stays valid while
    // it runs.
    template <typename F>
    F Handler(F IWebSocket::Handlers::*member) {
        std::lock_guard lock(handlerMutex);
        return handlers.*member;
    }

    WebSocketStream& Stream() { return *current->stream; }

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
        // An attempt that is still running ends with a normal close first. This has to happen
        // while `current` is still the old connection, because Report closes that one's socket.
        if (current && !reported) Report(WebSocketCloseCode::Normal, {});
        const uint64_t id = ++attempt;
        reported = false;
        closeRequested = false;
        // The handler of an old write returns at its attempt check and never clears this flag;
        // left set, it would block all writes of the new connection.
        writing = false;
        state = WebSocketState::Connecting;
        if (connection) retired.push_back(std::move(connection));
        connection = std::make_unique<Connection>(secure ? web::MakeTlsWebSocketStream(io, TlsContext())
                                                         : web::MakePlainWebSocketStream(io));
        current = connection.get();
        // The resolver needs an IPv6 address without brackets, while the host header needs them to
        // tell the address's colons from the one before the port.
        std::string bare(StripBrackets(host));
        std::string hostHeader =
            (bare.find(':') != std::string::npos ? "[" + bare + "]" : bare) + ":" + std::to_string(port);
        resolver.async_resolve(
            bare, std::to_string(port),
            [this, id, bare, hostHeader, path](error_code ec, tcp::resolver::results_type results) {
                if (id != attempt || reported) return;
                // A close may be requested after the step has succeeded but before its handler
                // runs. Fail is then called without an error and reports the requested close.
                if (ec || closeRequested) return Fail(ec);
                Stream().Connect(results, kConnectTimeout, [this, id, bare, hostHeader, path](error_code ec) {
                    if (id != attempt || reported) return;
                    if (ec || closeRequested) return Fail(ec);
                    if (Stream().Secure())
                        SecureHandshake(id, bare, hostHeader, path);
                    else
                        Handshake(id, hostHeader, path);
                });
            });
    }

    void SecureHandshake(uint64_t id, const std::string& host, const std::string& hostHeader, const std::string& path) {
        Stream().SecureHandshake(host, [this, id, hostHeader, path](error_code ec) {
            if (id != attempt || reported) return;
            if (ec || closeRequested) return Fail(ec);
            Handshake(id, hostHeader, path);
        });
    }

    void Handshake(uint64_t id, const std::string& hostHeader, const std::string& path) {
        Stream().Handshake(hostHeader, path, [this, id](error_code ec) {
            if (id != attempt || reported) return;
            if (ec || closeRequested) return Fail(ec);
            // Set before onOpen runs, so that a Send from inside that handler passes the state
            // check in Post.
            state = WebSocketState::Open;
            if (auto onOpen = Handler(&IWebSocket::Handlers::onOpen)) onOpen();
            if (id != attempt || reported) return;  // the open handler may have closed or reconnected
            Read(id);
            if (!current->outbox.empty() && !writing) Write(id);
        });
    }

    // Keeps one read outstanding. The next starts after onMessage has returned, so messages are
    // handed over one at a time and in order.
    void Read(uint64_t id) {
        Stream().Read([this, id](web::StreamRead read) {
            if (id != attempt || reported) return;
            if (read.closedByPeer) {
                // When a close was requested here, its own code and reason are reported, not those
                // in the peer's frame.
                if (closeRequested) return Report(closeCode, closeReason);
                return Report(read.closeCode, read.closeReason);
            }
            if (read.error) {
                if (state == WebSocketState::Closing) return;  // the close operation reports the end
                return Fail(read.error);
            }
            if (auto onMessage = Handler(&IWebSocket::Handlers::onMessage)) onMessage(read.message);
            // onMessage may have called CloseNow, which ends the attempt at once on this thread.
            if (id != attempt || reported) return;
            Read(id);
        });
    }

    void Queue(bool binary, std::string payload) {
        current->outbox.emplace_back(binary, std::move(payload));
        if (state == WebSocketState::Open && !writing) Write(attempt);
    }

    void Write(uint64_t id) {
        writing = true;
        // The frame stays at the front until its write has finished, so `payload` remains valid.
        // Appending to a deque does not move the elements already in it.
        const auto& [binary, payload] = current->outbox.front();
        Stream().Write(binary, payload, [this, id](error_code ec) {
            if (id != attempt || reported) return;
            writing = false;
            if (ec) return Fail(ec);
            current->outbox.pop_front();
            if (!current->outbox.empty()) return Write(id);
            // A requested close waits for the outbox. With three frames queued and the first in
            // flight, RequestClose only notes the request; the handler of the third write then
            // starts the close.
            if (closeRequested && state == WebSocketState::Open) Close(id);
        });
    }

    // The first request wins: a later one changes neither code nor reason. Before the first Start,
    // or once the end is reported, it does nothing.
    void RequestClose(uint16_t code, const std::string& reason) {
        if (!current || reported || closeRequested) return;
        closeRequested = true;
        closeCode = code;
        closeReason = reason;
        if (state == WebSocketState::Open) {
            if (!writing) Close(attempt);
        } else {
            // Still connecting: abandon the attempt; its handler reports the requested close.
            resolver.cancel();
            Stream().CloseSocket();
        }
    }

    // Ends the attempt at once, without a closing handshake and without waiting for the outbox.
    // Handlers still pending find `reported` set and return.
    void CloseNow(uint16_t code, const std::string& reason) {
        if (!current || reported) return;
        resolver.cancel();
        Report(code, reason);
    }

    void Close(uint64_t id) {
        // Set before the close starts: Read checks it to leave the report to the close operation,
        // and Post refuses new frames from here on.
        state = WebSocketState::Closing;
        Stream().Close(closeCode, closeReason, [this, id](error_code ec) {
            if (id != attempt || reported) return;
            if (ec) return Fail(ec);
            Report(closeCode, closeReason);
        });
    }

    // A failure ends the attempt with onError then onClose; after a requested close it is that close.
    void Fail(error_code ec) {
        if (reported) return;
        if (closeRequested) return Report(closeCode, closeReason);
        if (auto onError = Handler(&IWebSocket::Handlers::onError)) onError(ec ? ec.message() : "connection failed");
        // onError may have called CloseNow, which has then already run onClose; the check keeps it
        // from running twice.
        if (!reported) Report(WebSocketCloseCode::Abnormal, {});
    }

    // The flag and state are set before onClose, so a CloseNow from that handler does nothing, and
    // the Connecting state set by a ConnectAsync from it is not overwritten.
    void Report(uint16_t code, const std::string& reason) {
        reported = true;
        state = WebSocketState::Closed;
        Stream().CloseSocket();
        if (auto onClose = Handler(&IWebSocket::Handlers::onClose)) onClose(code, reason);
    }
};

class NetworkWebSocket final : public IWebSocket {
public:
    explicit NetworkWebSocket(const WebSocketOptions& options) : impl_(std::make_shared<Impl>(options)) {
        if (!options.extraCertificateAuthorities.empty()) {
            // Checked here, so a bad setting is reported to the caller rather than on the client's thread.
            ssl::context probe(ssl::context::tls_client);
            error_code ec;
            probe.add_certificate_authority(net::buffer(options.extraCertificateAuthorities), ec);
            if (ec) throw std::invalid_argument("Unreadable certificate authorities: " + ec.message());
        }
        // Started after the check above, so a constructor that throws leaves no thread running.
        thread_ = std::thread([impl = impl_] { impl->io.run(); });
    }

    ~NetworkWebSocket() override {
        // Cleared first, so a connection handler that still runs finds no callbacks to call. A
        // callback already under way on the other thread is waited for by the join below.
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
        // A plain pointer is enough: posted work is held by `io`, which is part of the same Impl
        // and so cannot outlive it. A shared pointer would make Impl own itself until the work had
        // run.
        net::post(impl_->io, [impl = impl_.get(), code, reason] { impl->RequestClose(code, reason); });
    }

    void CloseNow(uint16_t code, const std::string& reason) override {
        // On the client's own thread, waiting for posted work would never end, so the close runs
        // directly.
        if (thread_.get_id() == std::this_thread::get_id()) return impl_->CloseNow(code, reason);
        std::promise<void> done;
        auto finished = done.get_future();
        // `done` can be captured by reference because this call blocks until it is set. When
        // CloseNow returns, any onClose it caused has finished.
        net::post(impl_->io, [impl = impl_.get(), code, reason, &done] {
            impl->CloseNow(code, reason);
            done.set_value();
        });
        finished.wait();
    }

    WebSocketState State() const override { return impl_->state; }

private:
    void Connect(const std::string& host, uint16_t port, const std::string& path, bool secure) {
        // Also set in Start; setting it here means State does not have to wait for the io thread
        // to get there.
        impl_->state = WebSocketState::Connecting;
        net::post(impl_->io, [impl = impl_.get(), host, port, path, secure] { impl->Start(host, port, path, secure); });
    }

    // True means the frame was handed to the io thread, not that it was sent. The state is checked
    // again there, as the connection may have closed in between; the frame is then dropped.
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
