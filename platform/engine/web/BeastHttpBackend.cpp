// The network HTTP backend: http and https over Beast, one worker thread for every request.

#include <openssl/ssl.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/http/vector_body.hpp>
#include <boost/beast/ssl.hpp>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>

#include "platform/engine/Http.h"
#include "platform/engine/WebAddress.h"

namespace engine {

namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;
namespace ssl = net::ssl;
using tcp = net::ip::tcp;

// Larger bodies are refused rather than held in memory: the game fetches configuration and small files.
constexpr uint64_t kMaxBodyBytes = 64ull * 1024 * 1024;

// One request, from name lookup to its single completion. The steps chain through their handlers:
// Start, Connect, SecureHandshake for https, Exchange, and Finish, which Fail also leads to. Each
// pending handler holds a shared pointer to the session, so the session and its buffers live until
// the last handler has gone.
class Session : public std::enable_shared_from_this<Session> {
public:
    Session(net::io_context& io, ssl::context& tls, WebAddress address, const HttpRequest& request,
            IHttpBackend::Completion done)
        : resolver_(io), stream_(io, tls), timer_(io), address_(std::move(address)), done_(std::move(done)) {
        request_.method(request.method == HttpMethod::Post ? http::verb::post : http::verb::get);
        request_.target(address_.target);
        request_.version(11);
        request_.set(http::field::host, address_.HostAndPort());
        request_.set(http::field::user_agent, "pawnline");
        // A raw body takes precedence: the form is encoded only when the request has none.
        if (request.method == HttpMethod::Post && request.body) {
            request_.body().assign(request.body->begin(), request.body->end());
        } else if (request.method == HttpMethod::Post) {
            request_.set(http::field::content_type, "application/x-www-form-urlencoded");
            request_.body() = EncodeForm(request.form);
        }
        // Sets the content length from the body, so it must come after the body is filled in.
        request_.prepare_payload();
        // A longer response makes the read fail, and the request then ends through Fail with
        // status 0.
        parser_.body_limit(kMaxBodyBytes);
        timeout_ = request.timeoutSeconds;
    }

    void Start() {
        auto self = shared_from_this();
        // The timer covers the whole request, from name lookup to the last byte of the response.
        // Zero or less means no time limit.
        if (timeout_ > 0) {
            timer_.expires_after(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(timeout_)));
            timer_.async_wait([self](beast::error_code ec) {
                // An error here means that Finish cancelled the wait, so the request has already
                // ended.
                if (!ec) self->Finish(HttpResult{0, HttpResult::TimeoutError, {}});
            });
        }
        resolver_.async_resolve(address_.host, std::to_string(address_.port),
                                [self](beast::error_code ec, tcp::resolver::results_type results) {
                                    if (ec) return self->Fail(ec);
                                    self->Connect(results);
                                });
    }

private:
    // The TCP stream underneath the TLS one. Connecting and closing go through it for both
    // schemes; http also sends and receives on it.
    beast::tcp_stream& Plain() { return beast::get_lowest_layer(stream_); }

    void Connect(const tcp::resolver::results_type& results) {
        auto self = shared_from_this();
        Plain().async_connect(results, [self](beast::error_code ec, const tcp::endpoint&) {
            if (ec) return self->Fail(ec);
            // Send lets only http and https through, so anything other than https is plain http.
            if (self->address_.scheme != "https") return self->Exchange(self->Plain());
            self->SecureHandshake();
        });
    }

    void SecureHandshake() {
        // Server name indication is for names only; the certificate check covers names and addresses.
        beast::error_code notAnAddress;
        net::ip::make_address(address_.host, notAnAddress);
        // The error code is set when the host does not parse as an address, that is, when it is a
        // name.
        if (notAnAddress) SSL_set_tlsext_host_name(stream_.native_handle(), address_.host.c_str());
        // Must be in place before the handshake starts, since the certificate is checked during
        // it.
        stream_.set_verify_callback(ssl::host_name_verification(address_.host));
        auto self = shared_from_this();
        stream_.async_handshake(ssl::stream_base::client, [self](beast::error_code ec) {
            if (ec) return self->Fail(ec);
            self->Exchange(self->stream_);
        });
    }

    template <typename Stream>
    void Exchange(Stream& stream) {
        auto self = shared_from_this();
        // The operations keep references to the request, buffer, parser and stream. All are
        // members of the session, which `self` keeps alive until the handlers have run.
        http::async_write(stream, request_, [self, &stream](beast::error_code ec, size_t) {
            if (ec) return self->Fail(ec);
            http::async_read(stream, self->buffer_, self->parser_, [self](beast::error_code ec, size_t) {
                if (ec) return self->Fail(ec);
                auto& response = self->parser_.get();
                // An error status is still a completed exchange: the caller gets the status and
                // the body along with the error text. Status 0 marks a request that ended without
                // a complete response.
                int32_t status = static_cast<int32_t>(response.result_int());
                self->Finish(HttpResult{status, HttpStatusError(status, std::string(response.reason())),
                                        std::move(response.body())});
            });
        });
    }

    void Fail(beast::error_code ec) { Finish(HttpResult{0, ec.message(), {}}); }

    // The first outcome wins; the others (cancelled by it) are ignored.
    void Finish(HttpResult result) {
        // Cancelled operations still call their handlers later with an error and come back here
        // through Fail. A timer that had already expired can also arrive late. The flag keeps
        // `done_` to one call.
        if (finished_) return;
        finished_ = true;
        beast::error_code ignored;
        timer_.cancel();
        resolver_.cancel();
        // Closing the socket ends a connect, handshake, write or read that is still pending,
        // whichever step the request had reached.
        Plain().socket().close(ignored);
        done_(std::move(result));
    }

    tcp::resolver resolver_;
    beast::ssl_stream<beast::tcp_stream> stream_;  // its lowest layer alone carries plain http
    net::steady_timer timer_;
    beast::flat_buffer buffer_;
    WebAddress address_;
    IHttpBackend::Completion done_;
    http::request<http::string_body> request_;
    http::response_parser<http::vector_body<uint8_t>> parser_;
    double timeout_ = 0;
    bool finished_ = false;
};

class BeastHttpBackend final : public IHttpBackend {
public:
    explicit BeastHttpBackend(const HttpBackendOptions& options) {
        tls_.set_default_verify_paths();
        tls_.set_verify_mode(ssl::verify_peer);
        if (!options.extraCertificateAuthorities.empty()) {
            beast::error_code ec;
            // Added to the system's authorities from the line above, not used in place of them.
            tls_.add_certificate_authority(net::buffer(options.extraCertificateAuthorities), ec);
            if (ec) throw std::invalid_argument("Unreadable certificate authorities: " + ec.message());
        }
        // Started last, when the TLS context is ready, so a throw above leaves no running thread
        // behind.
        thread_ = std::thread([this] { io_.run(); });
    }

    ~BeastHttpBackend() override {
        // Pending requests are dropped with their handlers; no completion runs after this.
        io_.stop();
        thread_.join();
    }

    // A refused address completes inside this call, on the caller's thread. Other completions run
    // on the worker thread, so `done` must cope with both.
    void Send(const HttpRequest& request, Completion done) override {
        auto address = ParseWebAddress(request.address);
        if (!address) return done(HttpResult{0, "Invalid address: " + request.address, {}});
        if (address->scheme != "http" && address->scheme != "https")
            return done(HttpResult{0, "Unsupported address scheme: " + address->scheme, {}});
        // The request is copied into the handler because the caller's may be gone when it runs.
        // The session is created on the worker thread, so its streams and timer are used on that
        // thread alone.
        net::post(io_, [this, address = std::move(*address), request, done = std::move(done)]() mutable {
            std::make_shared<Session>(io_, tls_, std::move(address), request, std::move(done))->Start();
        });
    }

private:
    net::io_context io_;
    // Keeps run() from returning while no request is pending; without it the worker would end
    // before the first Send.
    net::executor_work_guard<net::io_context::executor_type> guard_ = net::make_work_guard(io_);
    ssl::context tls_{ssl::context::tls_client};
    std::thread thread_;
};

}  // namespace

std::unique_ptr<IHttpBackend> CreateNetworkHttpBackend(const HttpBackendOptions& options) {
    return std::make_unique<BeastHttpBackend>(options);
}

}  // namespace engine
