/*
 * Checks how a web address is split into scheme, host, port, target and an IPv6 flag, and how the
 * host is written back. The parsing cases sit in one table, accepted forms first and refused ones
 * after. The other tests follow bracketed and bare IPv6 literals through formatting and resolving.
 */
#include "platform/engine/WebAddress.h"

#include <gtest/gtest.h>

namespace {

struct ParseCase {
    const char* address;
    // nullopt means the address must be refused; otherwise all five fields have to match.
    std::optional<engine::WebAddress> expected;
};

TEST(WebAddressTest, ParsesSchemesPortsTargetsAndBracketedIPv6) {
    using A = engine::WebAddress;
    const ParseCase cases[] = {
        {"ws://10.0.0.1:65080/game", A{"ws", "10.0.0.1", 65080, "/game", false}},
        {"http://ops.example.com/get_config/", A{"http", "ops.example.com", 80, "/get_config/", false}},
        {"HTTPS://cdn.example.com", A{"https", "cdn.example.com", 443, "/", false}},
        {"wss://h:8443?x=1#frag", A{"wss", "h", 8443, "/?x=1", false}},
        {"ws://[::1]:65080/game", A{"ws", "::1", 65080, "/game", true}},
        {"http://[2001:db8::7]/a?b=c", A{"http", "2001:db8::7", 80, "/a?b=c", true}},
        {"ws://host:65535/", A{"ws", "host", 65535, "/", false}},
        // refused
        {"ftp://host/", std::nullopt},
        {"host:80/game", std::nullopt},
        {"ws://:80/game", std::nullopt},
        {"ws://host:/game", std::nullopt},
        {"ws://host:0/", std::nullopt},
        {"ws://host:65536/", std::nullopt},
        {"ws://host:8o/", std::nullopt},
        {"ws://[::1/game", std::nullopt},
        {"ws://[::1]x/game", std::nullopt},
        {"ws://[host]/game", std::nullopt},
        {"ws://user@host/", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(engine::ParseWebAddress(c.address), c.expected);
    }
}

TEST(WebAddressTest, HostIsBracketedOnlyWhereAnAddressIsWritten) {
    auto v6 = engine::ParseWebAddress("ws://[::1]:65080/game");
    ASSERT_TRUE(v6);
    EXPECT_EQ(v6->HostForAddress(), "[::1]");
    EXPECT_EQ(v6->HostAndPort(), "[::1]:65080");
    auto v4 = engine::ParseWebAddress("ws://10.0.0.1:65080/game");
    ASSERT_TRUE(v4);
    EXPECT_EQ(v4->HostAndPort(), "10.0.0.1:65080");
    EXPECT_EQ(engine::StripBrackets("[::1]"), "::1");
    EXPECT_EQ(engine::StripBrackets("::1"), "::1");
    // An opening bracket without its partner is left as it is.
    EXPECT_EQ(engine::StripBrackets("[x"), "[x");
}

TEST(WebAddressTest, ResolvesLiteralsWithAndWithoutBrackets) {
    auto bracketed = engine::ResolveFirstAddress("[::1]");
    ASSERT_TRUE(bracketed);
    EXPECT_EQ(bracketed->text, "::1");
    EXPECT_TRUE(bracketed->ipv6);
    auto bare = engine::ResolveFirstAddress("::1");
    ASSERT_TRUE(bare);
    EXPECT_TRUE(bare->ipv6);
    auto v4 = engine::ResolveFirstAddress("127.0.0.1");
    ASSERT_TRUE(v4);
    EXPECT_EQ(v4->text, "127.0.0.1");
    EXPECT_FALSE(v4->ipv6);
    // Empty input yields no address, and neither does an empty pair of brackets.
    EXPECT_FALSE(engine::ResolveFirstAddress(""));
    EXPECT_FALSE(engine::ResolveFirstAddress("[]"));
}

}  // namespace
