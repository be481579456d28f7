/*
 * Splits http, https, ws and wss addresses into their parts and turns host names into numeric
 * addresses. ParseWebAddress narrows views over the caller's text step by step, copies the pieces
 * into its result, and gives no value at the first rule that fails. Explicit ports in both parsers
 * go through ParsePort, so they accept the same range. The functions share no state;
 * ResolveFirstAddress is the one that asks the system.
 */
#include "platform/engine/WebAddress.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

std::optional<uint16_t> DefaultPort(std::string_view scheme) {
    if (scheme == "http" || scheme == "ws") return 80;
    if (scheme == "https" || scheme == "wss") return 443;
    return std::nullopt;
}

}  // namespace

std::optional<uint16_t> ParsePort(std::string_view text) {
    // Five digits at most keep the sum below 100000, so it cannot overflow before the range check.
    // Leading zeros count towards the length: "00080" gives 80, "000080" gives none.
    if (text.empty() || text.size() > 5) return std::nullopt;
    uint32_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<uint32_t>(c - '0');
    }
    if (value == 0 || value > 65535) return std::nullopt;
    return static_cast<uint16_t>(value);
}

std::optional<HostPort> ParseHostPort(std::string_view text) {
    const size_t colon = text.find(':');
    // Splitting at the first colon rules out bracketed IPv6: "[::1]:80" leaves ":1]:80" as the
    // port text, which ParsePort refuses.
    if (colon == 0 || colon == std::string_view::npos) return std::nullopt;
    const std::optional<uint16_t> port = ParsePort(text.substr(colon + 1));
    if (!port) return std::nullopt;
    return HostPort{std::string(text.substr(0, colon)), *port};
}

std::string WebAddress::HostForAddress() const { return ipv6Literal ? "[" + host + "]" : host; }

std::string WebAddress::HostAndPort() const { return HostForAddress() + ":" + std::to_string(port); }

std::optional<WebAddress> ParseWebAddress(std::string_view address) {
    size_t sep = address.find("://");
    if (sep == std::string_view::npos || sep == 0) return std::nullopt;
    WebAddress out;
    out.scheme = std::string(address.substr(0, sep));
    // Lower-casing comes before the DefaultPort lookup, which compares exactly, so "HTTPS" is
    // accepted. The unsigned char parameter keeps bytes above 127 valid for tolower.
    std::transform(out.scheme.begin(), out.scheme.end(), out.scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    auto defaultPort = DefaultPort(out.scheme);
    if (!defaultPort) return std::nullopt;

    std::string_view rest = address.substr(sep + 3);
    // The fragment goes first, so a '/', '?' or '@' behind the '#' cannot affect the split below.
    size_t hash = rest.find('#');
    if (hash != std::string_view::npos) rest = rest.substr(0, hash);
    size_t authorityEnd = rest.find_first_of("/?");
    std::string_view authority = rest.substr(0, authorityEnd);
    std::string_view target = authorityEnd == std::string_view::npos ? std::string_view{} : rest.substr(authorityEnd);
    // Tested on the authority alone; an '@' in the path or query is allowed.
    if (authority.find('@') != std::string_view::npos) return std::nullopt;

    std::string_view host;
    std::string_view portText;
    if (!authority.empty() && authority.front() == '[') {
        size_t close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        host = authority.substr(1, close - 1);
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return std::nullopt;
            portText = after.substr(1);
            // An empty portText later means the scheme's default, so a bare trailing colon has to
            // be refused here.
            if (portText.empty()) return std::nullopt;
        }
        out.ipv6Literal = true;
        if (host.find(':') == std::string_view::npos) return std::nullopt;
    } else {
        size_t colon = authority.find(':');
        host = authority.substr(0, colon);
        if (colon != std::string_view::npos) {
            portText = authority.substr(colon + 1);
            if (portText.empty()) return std::nullopt;
        }
    }
    if (host.empty()) return std::nullopt;
    out.host = std::string(host);
    if (!portText.empty()) {
        auto port = ParsePort(portText);
        if (!port) return std::nullopt;
        out.port = *port;
    } else {
        out.port = *defaultPort;
    }
    // A query straight after the host gets a path: "?a=1" becomes "/?a=1".
    out.target = target.empty() ? "/" : (target.front() == '?' ? "/" + std::string(target) : std::string(target));
    return out;
}

std::string_view StripBrackets(std::string_view host) {
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') return host.substr(1, host.size() - 2);
    return host;
}

std::optional<ResolvedAddress> ResolveFirstAddress(std::string_view host) {
    // The copy supplies the terminating null that getaddrinfo needs and a string_view does not
    // promise.
    std::string name(StripBrackets(host));
    if (name.empty()) return std::nullopt;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    // No service is passed because callers get just the address, not a port.
    if (::getaddrinfo(name.c_str(), nullptr, &hints, &list) != 0 || list == nullptr) return std::nullopt;
    std::optional<ResolvedAddress> result;
    char text[INET6_ADDRSTRLEN] = {};
    if (list->ai_family == AF_INET6) {
        auto* a = reinterpret_cast<const sockaddr_in6*>(list->ai_addr);
        if (::inet_ntop(AF_INET6, &a->sin6_addr, text, sizeof text)) result = ResolvedAddress{text, true};
    } else if (list->ai_family == AF_INET) {
        auto* a = reinterpret_cast<const sockaddr_in*>(list->ai_addr);
        if (::inet_ntop(AF_INET, &a->sin_addr, text, sizeof text)) result = ResolvedAddress{text, false};
    }
    ::freeaddrinfo(list);
    // The text was copied into the result before the list was freed. It is still empty if the
    // conversion failed or the first entry is of another family.
    return result;
}

}  // namespace engine
