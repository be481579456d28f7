#pragma once
// HTTP requests as the game makes them: a GET, or a POST of a form or of raw bytes, each with an optional
// time limit. A
// backend carries them out; the web layer (Web.h) hands the results to the game on the main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class HttpMethod { Get, Post };

using HttpForm = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string address;
    HttpForm form;                // POST only, sent as application/x-www-form-urlencoded
    double timeoutSeconds = 0.0;  // 0 or less: no limit
    // POST only: when set, these bytes are the body as they are, in place of the form, and no content type
    // is set (the platform's default applies).
    std::optional<std::vector<uint8_t>> body;
};

struct HttpResult {
    // The error text when the request failed at the network level or timed out.
    static constexpr const char* TimeoutError = "Request timeout";

    int32_t status = 0;  // the HTTP status; 0 when no response came
    std::string error;   // empty on success; the network error, or "HTTP <status> <reason>" for a status >= 400
    std::vector<uint8_t> body;

    bool Succeeded() const { return error.empty(); }
    std::string BodyText() const { return std::string(body.begin(), body.end()); }
};

// Percent-encodes a form as application/x-www-form-urlencoded ("+" and "/" and "=" included).
std::string EncodeForm(const HttpForm& form);
// Reads an application/x-www-form-urlencoded body back into its fields, in order ("+" is a space, a field
// without "=" has an empty value); none when a "%" is not followed by two hexadecimal digits.
std::optional<HttpForm> DecodeForm(std::string_view body);
// The error text for a status, empty below 400.
std::string HttpStatusError(int32_t status, const std::string& reason);

class IHttpBackend {
public:
    using Completion = std::function<void(HttpResult)>;
    virtual ~IHttpBackend() = default;
    // Starts the request; calls done exactly once, on any thread, possibly before Send returns. Once the
    // backend is destroyed no completion runs any more.
    virtual void Send(const HttpRequest& request, Completion done) = 0;
};

struct HttpBackendOptions {
    // PEM certificates trusted for https besides the system's (a private server, a test server).
    std::string extraCertificateAuthorities;
};

// The network backend for http and https addresses (https verifies the server's certificate and name);
// other schemes fail with an error result. One worker thread.
std::unique_ptr<IHttpBackend> CreateNetworkHttpBackend(const HttpBackendOptions& options = {});

}  // namespace engine
