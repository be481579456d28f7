#include "testsupport/LoopbackServer.h"

#include "testsupport/LoopbackTraffic.h"

#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <deque>
#include <optional>
#include <thread>
#include <type_traits>

namespace testsupport {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;
using TlsStream = beast::ssl_stream<beast::tcp_stream>;

namespace {

// Raised once a server is listening and lowered as its destructor begins.
std::atomic<size_t> runningServers{0};

// What the server asks of an open websocket, whichever stream carries it. Server thread only.
class WsSessionBase {
public:
    // Lets one map hold sessions over plain and TLS streams, which are different template types.
    virtual ~WsSessionBase() = default;
    virtual void Send(LoopbackServer::Frame frame) = 0;
    virtual void Close(uint16_t code, const std::string& reason) = 0;
    virtual void Drop() = 0;
};

}  // namespace

// The mutex guards the routes, handlers, records, counters and the hold flag. The tls member is
// set before the thread starts and only read afterwards, so it is used without the lock.
struct LoopbackServer::State {
    // Declared first so that it is destroyed last, after the acceptor built on it.
    net::io_context io;
    tcp::acceptor acceptor{io};
    mutable std::mutex mutex;
    std::map<std::string, HttpReply> routes;
    // For a path present in both maps, the function's reply replaces the fixed one.
    std::map<std::string, LoopbackServer::RouteFunction> routeFunctions;
    FrameHandler frameHandler;
    ConnectionHandler connectionHandler;
    std::function<void()> notify;
    std::vector<ReceivedRequest> requests;
    // Only grows: its size just after a push becomes that connection's number, so numbers start at
    // 1 and are not reused.
    std::vector<std::string> webSocketPaths;
    std::vector<Frame> frames;
    std::vector<ClientClose> clientCloses;
    std::function<void(const ClientClose&)> clientCloseHandler;
    bool holdUpgrades = false;
    size_t openSockets = 0;
    size_t heldUpgrades = 0;
    // Weak, so the map does not prolong a session. An ended connection keeps its entry, so a late
    // action on its number finds an expired pointer and is dropped instead of waiting in pending.
    std::map<uint64_t, std::weak_ptr<WsSessionBase>> sockets;  // io thread only, by connection number
    // Actions on a connection whose upgrade the client has already seen answered but whose accept handler
    // has not run yet; they run when it registers. io thread only.
    std::map<uint64_t, std::vector<std::function<void(WsSessionBase&)>>> pending;
    // Owning a session here keeps its socket open with no answer, so the client goes on waiting
    // until the server is destroyed.
    std::vector<std::shared_ptr<void>> held;  // io thread only
    std::optional<net::ssl::context> tls;
    std::thread thread;

    void Accept();
    void Notify() {
        // Copied under the lock and called outside it, because the notifier may call methods that
        // take the same non-recursive mutex.
        std::function<void()> f;
        {
            std::lock_guard lock(mutex);
            f = notify;
        }
        if (f) f();
    }
    // Runs f on the connection (or on every open one) on the server's thread.
    template <typename F>
    void ForConnections(uint64_t connection, F f) {
        // Returns before the action has run. An action for a single unregistered number is queued,
        // whereas one for all connections reaches just those registered when it runs.
        net::post(io, [this, connection, f = std::move(f)]() mutable {
            if (connection != AllConnections && !sockets.contains(connection)) {
                pending[connection].emplace_back(std::move(f));
                return;
            }
            for (auto& [number, weak] : sockets)
                if (connection == AllConnections || connection == number)
                    if (auto session = weak.lock()) f(*session);
        });
    }
    // Runs what was asked of a websocket before its accept handler registered it.
    void RunPending(uint64_t number, WsSessionBase& session) {
        // Taking the entry out of the map first means its actions run once, in the order they were
        // asked for.
        auto waiting = pending.extract(number);
        if (!waiting.empty())
            for (auto& f : waiting.mapped()) f(session);
    }
};

namespace {

// One open websocket. Beast allows one write at a time, so outbox_ queues the frames and writing_
// marks that one is in flight. Close and Drop set a flag and let the queued frames go out first;
// the last write's handler then carries out the ending. Once either flag is set, later Send, Close
// and Drop calls are ignored, so the first ending asked for wins.
template <typename Stream>
class WsSession : public WsSessionBase, public std::enable_shared_from_this<WsSession<Stream>> {
public:
    WsSession(Stream stream, LoopbackServer::State& state) : ws_(std::move(stream)), state_(state) {}

    void Start(http::request<http::string_body> request) {
        // The session must already be owned by a shared_ptr here; the captured copy keeps it alive
        // until the handler has run.
        auto self = this->shared_from_this();
        std::string path(request.target());
        ws_.async_accept(request, [self, path](beast::error_code ec) {
            if (ec) return;
            {
                std::lock_guard lock(self->state_.mutex);
                self->state_.webSocketPaths.push_back(path);
                // The first connection gets number 1, so the path of connection n is at index n -
                // 1.
                self->number_ = self->state_.webSocketPaths.size();
                ++self->state_.openSockets;
            }
            // Registration comes before the pending actions, and the notification last, so a woken
            // test finds the connection counted and open.
            self->state_.sockets[self->number_] = self;
            self->Read();
            self->state_.RunPending(self->number_, *self);
            self->state_.Notify();
        });
    }

    void Send(LoopbackServer::Frame frame) override {
        if (closing_ || dropping_) return;
        outbox_.push_back(std::move(frame));
        // If B is sent while A is being written, B just waits in the queue; A's write handler pops
        // A and starts B.
        if (!writing_) Write();
    }

    void Close(uint16_t code, const std::string& reason) override {
        if (closing_ || dropping_) return;
        closeReason_ = websocket::close_reason(static_cast<websocket::close_code>(code), reason);
        closing_ = true;
        // With a write in flight, its handler performs the close once the queue is empty.
        if (!writing_) DoClose();
    }

    void Drop() override {
        if (closing_ || dropping_) return;
        dropping_ = true;
        if (!writing_) DoDrop();
    }

private:
    void Read() {
        auto self = this->shared_from_this();
        ws_.async_read(buffer_, [self](beast::error_code ec, size_t) {
            // When the server began the close, the client's close frame is only the answer to it
            // and is not recorded as a client close.
            if (ec == websocket::error::closed && !self->closing_) self->ClosedByClient();
            // Any error ends the read loop, since no further read is started.
            if (ec) return self->Ended();
            LoopbackServer::Frame frame{self->ws_.got_binary(), beast::buffers_to_string(self->buffer_.data())};
            // Empties the buffer, as the next read would otherwise append its frame to this one.
            self->buffer_.consume(self->buffer_.size());
            LoopbackServer::FrameHandler handler;
            LoopbackServer::ConnectionHandler connectionHandler;
            {
                // The frame is recorded before a handler sees it, and the handlers are copied so
                // that they run unlocked and may call the server or be replaced meanwhile.
                std::lock_guard lock(self->state_.mutex);
                self->state_.frames.push_back(frame);
                handler = self->state_.frameHandler;
                connectionHandler = self->state_.connectionHandler;
            }
            if (self->dropping_ || self->closing_) return;
            // A connection handler takes precedence and gets the connection's number to answer by.
            // Otherwise the frame handler's replies are sent in order, and with neither set the
            // frame is echoed.
            if (connectionHandler) {
                connectionHandler(self->number_, frame);
            } else {
                for (auto& reply : handler ? handler(frame) : std::vector{frame}) self->Send(std::move(reply));
            }
            self->Read();
            self->state_.Notify();
        });
    }

    // The client's close frame has been read: what it said is recorded before the connection ends.
    void ClosedByClient() {
        const auto& r = ws_.reason();
        LoopbackServer::ClientClose close{number_, static_cast<uint16_t>(r.code),
                                          std::string(r.reason.data(), r.reason.size())};
        std::function<void(const LoopbackServer::ClientClose&)> handler;
        {
            // Stored before Ended lowers the open count, so a test that waits for the count to
            // fall already finds the close recorded.
            std::lock_guard lock(state_.mutex);
            state_.clientCloses.push_back(close);
            handler = state_.clientCloseHandler;
        }
        if (handler) handler(close);
    }

    // The read ends once the connection has gone, however it went.
    void Ended() {
        {
            // Balances the increment made when the upgrade was accepted.
            std::lock_guard lock(state_.mutex);
            --state_.openSockets;
        }
        state_.Notify();
    }

    void Write() {
        writing_ = true;
        auto self = this->shared_from_this();
        // The text or binary mode belongs to the stream, so it is set again for each frame.
        ws_.binary(outbox_.front().binary);
        // The write refers to the front frame's own bytes, so the frame is popped only in the
        // handler. Frames pushed meanwhile leave it in place, because push_back on a deque does
        // not move existing elements.
        ws_.async_write(net::buffer(outbox_.front().data), [self](beast::error_code ec, size_t) {
            self->writing_ = false;
            if (ec) return;
            self->outbox_.pop_front();
            if (!self->outbox_.empty()) return self->Write();
            if (self->closing_) self->DoClose();
            if (self->dropping_) self->DoDrop();
        });
    }

    void DoClose() {
        auto self = this->shared_from_this();
        // The read still outstanding sees the connection end and does the accounting, so this
        // handler has nothing to do.
        ws_.async_close(closeReason_, [self](beast::error_code) {});
    }

    void DoDrop() {
        // A FIN after the written frames, then the socket goes: the peer reads its frames, then an end of
        // stream with no close frame.
        beast::error_code ignored;
        // Works on the TCP socket itself, beneath websocket and TLS, so neither layer sends its
        // own closing message. Closing the socket also fails the outstanding read, which leads to
        // Ended.
        auto& socket = beast::get_lowest_layer(ws_).socket();
        socket.shutdown(tcp::socket::shutdown_both, ignored);
        socket.close(ignored);
    }

    websocket::stream<Stream> ws_;
    LoopbackServer::State& state_;
    beast::flat_buffer buffer_;
    std::deque<LoopbackServer::Frame> outbox_;
    uint64_t number_ = 0;
    bool writing_ = false;
    bool closing_ = false;
    bool dropping_ = false;
    websocket::close_reason closeReason_;
};

// Serves HTTP on a plain or a TLS stream; a websocket upgrade is taken over on the same stream.
template <typename Stream>
class HttpSession : public std::enable_shared_from_this<HttpSession<Stream>> {
public:
    HttpSession(Stream stream, LoopbackServer::State& state) : stream_(std::move(stream)), state_(state) {}

    // Used for TLS streams alone; as a template member it is not compiled for the plain stream,
    // which has no handshake.
    void Handshake() {
        auto self = this->shared_from_this();
        stream_.async_handshake(net::ssl::stream_base::server, [self](beast::error_code ec) {
            if (!ec) self->Read();
        });
    }

    void Read() {
        auto self = this->shared_from_this();
        // A kept-alive connection comes back here, and the parser needs an empty message. The
        // buffer is kept, since it may already hold the start of the next request.
        request_ = {};
        http::async_read(stream_, buffer_, request_, [self](beast::error_code ec, size_t) {
            if (ec) return;
            if (websocket::is_upgrade(self->request_)) return self->Upgrade();
            self->Answer();
        });
    }

private:
    void Upgrade() {
        bool hold = false;
        {
            std::lock_guard lock(state_.mutex);
            // Read once per upgrade, so switching holding off later does not release upgrades
            // already held.
            hold = state_.holdUpgrades;
            if (hold) ++state_.heldUpgrades;
        }
        if (hold) {
            state_.held.push_back(this->shared_from_this());
            return state_.Notify();
        }
        // The stream moves to the new session, and this one ends when its read handler returns.
        std::make_shared<WsSession<Stream>>(std::move(stream_), state_)->Start(std::move(request_));
    }

    void Answer() {
        std::string target(request_.target());
        // Routes match without the query: "/a?b=1" looks up "/a", and a target with no question
        // mark is used whole. The recorded request keeps the full target.
        std::string path = target.substr(0, target.find('?'));
        // The answer for a path with neither a fixed reply nor a function.
        LoopbackServer::HttpReply reply{404, "not found", "text/plain", false};
        LoopbackServer::RouteFunction function;
        const LoopbackServer::ReceivedRequest received{std::string(request_.method_string()), target,
                                                       std::string(request_[http::field::content_type]),
                                                       request_.body()};
        {
            std::lock_guard lock(state_.mutex);
            state_.requests.push_back(received);
            auto it = state_.routes.find(path);
            if (it != state_.routes.end()) reply = it->second;
            if (auto f = state_.routeFunctions.find(path); f != state_.routeFunctions.end()) function = f->second;
        }
        // Outside the lock: the function may call back into the server.
        if (function) reply = function(received);
        // The request is already recorded by now, so a test can see it arrive although the client
        // gets no reply.
        if (reply.hold) {
            state_.held.push_back(this->shared_from_this());
            return;
        }
        response_ = {};
        response_.result(static_cast<unsigned>(reply.status));
        response_.version(request_.version());
        response_.set(http::field::content_type, reply.contentType);
        response_.keep_alive(request_.keep_alive());
        response_.body() = reply.body;
        // Derives the content length from the body, so it has to follow the body's assignment.
        response_.prepare_payload();
        auto self = this->shared_from_this();
        // The response is a member because the write refers to it until the handler runs.
        http::async_write(stream_, response_, [self](beast::error_code ec, size_t) {
            if (ec) return;
            if (self->response_.keep_alive()) return self->Read();
            beast::error_code ignored;
            // Closes only the sending side, so the client reads the whole reply and then the end
            // of the stream.
            beast::get_lowest_layer(self->stream_).socket().shutdown(tcp::socket::shutdown_send, ignored);
        });
    }

    Stream stream_;
    LoopbackServer::State& state_;
    beast::flat_buffer buffer_;
    http::request<http::string_body> request_;
    http::response<http::string_body> response_;
};

}  // namespace

void LoopbackServer::State::Accept() {
    // Each accepted socket starts its session and then arms the next accept; an error ends the
    // accepting.
    acceptor.async_accept([this](beast::error_code ec, tcp::socket socket) {
        if (ec) return;
        if (tls) {
            std::make_shared<HttpSession<TlsStream>>(TlsStream(std::move(socket), *tls), *this)->Handshake();
        } else {
            std::make_shared<HttpSession<beast::tcp_stream>>(beast::tcp_stream(std::move(socket)), *this)->Read();
        }
        Accept();
    });
}

LoopbackServer::LoopbackServer(bool tls) : state_(std::make_shared<State>()) {
    if (tls) {
        certificate_ = SelfSignedCertificate::ForLoopback();
        // Set before the first accept, because the accept handler decides by this member whether a
        // socket speaks TLS.
        state_->tls.emplace(net::ssl::context::tls_server);
        state_->tls->use_certificate_chain(net::buffer(certificate_.certificatePem));
        state_->tls->use_private_key(net::buffer(certificate_.privateKeyPem), net::ssl::context::pem);
    }
    // Port 0 lets the system pick a free port, so servers running side by side do not collide; the
    // number is known only after the bind.
    tcp::endpoint endpoint(net::ip::make_address("127.0.0.1"), 0);
    state_->acceptor.open(endpoint.protocol());
    state_->acceptor.set_option(net::socket_base::reuse_address(true));
    state_->acceptor.bind(endpoint);
    state_->acceptor.listen();
    port_ = state_->acceptor.local_endpoint().port();
    ++runningServers;
    // Queued before the thread starts, since run() returns at once when the context has no work.
    state_->Accept();
    // The thread borrows the state by raw pointer, which holds because the destructor joins it
    // before releasing the state.
    state_->thread = std::thread([state = state_.get()] { state->io.run(); });
}

LoopbackServer::~LoopbackServer() {
    --runningServers;
    // Lets run() return after the handler in progress. Only after the join may this thread touch
    // the containers reserved for the server's thread.
    state_->io.stop();
    state_->thread.join();
    // Sessions held by the server refer to its state: drop them while it is still whole. Pending handlers
    // that own sessions go with the io context, after the state's own members.
    state_->held.clear();
    state_->sockets.clear();
}

size_t RunningLoopbackServers() { return runningServers.load(); }

bool LoopbackServer::Tls() const { return state_->tls.has_value(); }

std::string LoopbackServer::HttpAddress(const std::string& path) const {
    // The path is appended as given, so it must bring its own leading slash.
    return (state_->tls ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port_) + path;
}

void LoopbackServer::Route(const std::string& path, HttpReply reply) {
    std::lock_guard lock(state_->mutex);
    // Replaces an earlier fixed reply for the path and applies from the next request.
    state_->routes[path] = std::move(reply);
}

void LoopbackServer::Route(const std::string& path, RouteFunction reply) {
    std::lock_guard lock(state_->mutex);
    state_->routeFunctions[path] = std::move(reply);
}

void LoopbackServer::SetFrameHandler(FrameHandler handler) {
    std::lock_guard lock(state_->mutex);
    state_->frameHandler = std::move(handler);
}

void LoopbackServer::SetConnectionHandler(ConnectionHandler handler) {
    std::lock_guard lock(state_->mutex);
    state_->connectionHandler = std::move(handler);
}

void LoopbackServer::SetEventNotifier(std::function<void()> notify) {
    std::lock_guard lock(state_->mutex);
    // Called on the server's thread, so whatever it touches must allow for that.
    state_->notify = std::move(notify);
}

void LoopbackServer::CloseWebSockets(uint16_t code, const std::string& reason) { Close(AllConnections, code, reason); }

void LoopbackServer::Send(uint64_t connection, Frame frame) {
    // The frame is copied for each session, as the same action may run on several connections.
    state_->ForConnections(connection, [frame = std::move(frame)](WsSessionBase& s) { s.Send(frame); });
}

void LoopbackServer::Close(uint64_t connection, uint16_t code, const std::string& reason) {
    state_->ForConnections(connection, [code, reason](WsSessionBase& s) { s.Close(code, reason); });
}

void LoopbackServer::Drop(uint64_t connection) {
    state_->ForConnections(connection, [](WsSessionBase& s) { s.Drop(); });
}

void LoopbackServer::HoldUpgrades(bool hold) {
    std::lock_guard lock(state_->mutex);
    state_->holdUpgrades = hold;
}

std::vector<LoopbackServer::ReceivedRequest> LoopbackServer::Requests() const {
    std::lock_guard lock(state_->mutex);
    // Returns a copy made under the lock, so the caller's list does not change as more requests
    // arrive.
    return state_->requests;
}

std::vector<std::string> LoopbackServer::WebSocketPaths() const {
    std::lock_guard lock(state_->mutex);
    return state_->webSocketPaths;
}

std::vector<LoopbackServer::Frame> LoopbackServer::ReceivedFrames() const {
    std::lock_guard lock(state_->mutex);
    return state_->frames;
}

std::vector<LoopbackServer::ClientClose> LoopbackServer::ClientCloses() const {
    std::lock_guard lock(state_->mutex);
    return state_->clientCloses;
}

void LoopbackServer::SetClientCloseHandler(std::function<void(const ClientClose&)> handler) {
    std::lock_guard lock(state_->mutex);
    state_->clientCloseHandler = std::move(handler);
}

size_t LoopbackServer::WebSocketConnectionCount() const {
    std::lock_guard lock(state_->mutex);
    // Counts connections ever accepted: after two clients connect and one leaves, this is still 2
    // while OpenWebSocketCount gives 1.
    return state_->webSocketPaths.size();
}

size_t LoopbackServer::OpenWebSocketCount() const {
    std::lock_guard lock(state_->mutex);
    return state_->openSockets;
}

size_t LoopbackServer::HeldUpgradeCount() const {
    std::lock_guard lock(state_->mutex);
    // Not lowered when holding is switched off.
    return state_->heldUpgrades;
}

uint16_t LoopbackServer::ClosedPort() {
    // A socket bound and never listening, held for the process's life: a connection to it is refused, and no
    // other process (tests run side by side) can take the port and answer, as it could a stopped server's.
    static const struct Held {
        net::io_context context;
        tcp::acceptor acceptor{context};
        Held() {
            acceptor.open(tcp::v4());
            acceptor.bind({net::ip::make_address_v4("127.0.0.1"), 0});
        }
    } held;
    // The socket is bound once, on the first call, so every call returns the same port.
    return held.acceptor.local_endpoint().port();
}

}  // namespace testsupport
