#pragma once
// Web addresses of the HTTP and websocket layers, and the system's name resolution. An IPv6 literal host is
// written in brackets ("[::1]") in an address and passed without them to the resolver and the socket.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct WebAddress {
    std::string scheme;  // "http", "https", "ws" or "wss", lower case
    std::string host;    // without brackets
    uint16_t port = 0;   // the scheme's default when the address names none
    std::string target;  // path and query, at least "/"
    bool ipv6Literal = false;

    // The host as written in an address and in a Host header: an IPv6 literal in brackets.
    std::string HostForAddress() const;
    // host:port as written in a Host header.
    std::string HostAndPort() const;
    bool operator==(const WebAddress&) const = default;
};

// Parses "scheme://host[:port][/path][?query][#fragment]"; none for anything else (unknown scheme, empty
// host, a port that is not a decimal number from 1 to 65535, an unclosed bracket, user information).
std::optional<WebAddress> ParseWebAddress(std::string_view address);

// A port as written in an address: decimal digits only (no sign, no blanks), from 1 to 65535.
std::optional<uint16_t> ParsePort(std::string_view text);

struct HostPort {
    std::string host;
    uint16_t port = 0;
    bool operator==(const HostPort&) const = default;
};
// "host:port": a non-empty host, the first colon, and a port as ParsePort reads it; none for anything else.
std::optional<HostPort> ParseHostPort(std::string_view text);

// "[::1]" gives "::1"; any other text is returned as it is.
std::string_view StripBrackets(std::string_view host);

struct ResolvedAddress {
    std::string text;  // numeric form, without brackets
    bool ipv6 = false;
};

// The first address the system's resolver gives for the host (brackets allowed); none when resolution
// fails. Blocks the calling thread.
std::optional<ResolvedAddress> ResolveFirstAddress(std::string_view host);

}  // namespace engine
