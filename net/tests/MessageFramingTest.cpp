// The framing of the game server's messages without a socket: scrambling, the compression flag, what a
// received frame must be to be kept, the traffic log's pieces and masking, the key setting and the address.

#include "net/connection/MessageFraming.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "foundation/Utility.h"
#include "net/connection/ConnectWebSocket.h"
#include "net/connection/ConnectionSettings.h"
#include "testsupport/GameServer.h"
#include "testsupport/LogCapture.h"

namespace {

using testsupport::GameServer;

const std::string kKey = GameServer::TestKey;

// Copies byte for byte, so invalid UTF-8 such as \xff reaches the decoder unchanged. A literal
// turned into a string_view ends at its first NUL, so a NUL cannot be put into a frame this way.
std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// A received frame as the server sends it: flag and text (or flag and zlib), scrambled.
std::vector<uint8_t> Wire(const std::vector<uint8_t>& plain) { return *ConnectWebSocket::Encryption(plain, kKey); }

std::vector<uint8_t> Zlib(std::string_view text) { return Foundation::Utility::Compress(Bytes(text)); }

// The flag stands in front of the body and outside the compressed part, since the receiver has to
// read it before it knows whether to inflate the rest.
std::vector<uint8_t> Flagged(char flag, const std::vector<uint8_t>& body) {
    std::vector<uint8_t> out{static_cast<uint8_t>(flag)};
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

TEST(ScramblingTest, IsItsOwnInverseWithAKeyStreamOfTheKeysLengthRepeatedAlongTheMessage) {
    std::vector<uint8_t> data;
    // 7 is odd, so the first 256 values of i * 7 + 3 run through every byte value once. 300 is no
    // multiple of the 32-byte key stream (9 * 32 + 12), so the last repetition is cut off in the
    // middle.
    for (int i = 0; i < 300; ++i) data.push_back(static_cast<uint8_t>(i * 7 + 3));
    EXPECT_EQ(*ConnectWebSocket::Encryption(*ConnectWebSocket::Encryption(data, kKey), kKey), data);

    // Scrambled zeros are the key stream itself. Its length is the key's character sum mod 64, at least 32:
    // 2835 mod 64 = 19 gives the floor 32, and 33 zeros and an "O" give 1663 mod 64 = 63.
    struct Case {
        std::string key;
        size_t length;
        std::vector<uint8_t> head;
    };
    const std::vector<Case> cases = {
        {kKey, 32, {87, 117, 94, 78, 124, 127, 196, 216}},
        {std::string(33, '0') + "O", 63, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // 200 zeros hold more than three turns of the longer stream (3 * 63 = 189), enough to see
        // it repeat.
        const auto stream = *ConnectWebSocket::Encryption(std::vector<uint8_t>(200, 0), c.key);
        for (size_t j = c.length; j < stream.size(); ++j) ASSERT_EQ(stream[j], stream[j - c.length]) << j;
        // Equality at the distance c.length holds for a stream of half that period as well: a
        // period of 16 would pass for 32. Hence each shorter p is tried, and none may repeat along
        // the whole stream.
        bool shorterPeriod = false;
        for (size_t p = 1; p < c.length && !shorterPeriod; ++p) {
            bool repeats = true;
            for (size_t j = p; j < stream.size() && repeats; ++j) repeats = stream[j] == stream[j - p];
            shorterPeriod = repeats;
        }
        EXPECT_FALSE(shorterPeriod);
        if (!c.head.empty()) {
            EXPECT_EQ(std::vector<uint8_t>(stream.begin(), stream.begin() + 8), c.head);
        }
    }
}

TEST(ScramblingTest, EmptyInputLogsAndGivesNone) {
    testsupport::LogCapture log;
    EXPECT_FALSE(ConnectWebSocket::Encryption({}, kKey).has_value());
    EXPECT_TRUE(log.Contains("after Encryption Return"));
    // An empty key throws, where empty data gives none. The data has one byte here, so the
    // exception can come from the key alone.
    EXPECT_THROW(ConnectWebSocket::Encryption({1}, ""), ArgumentException);
}

TEST(ReceivedFrameTest, CompressedAndPlainFlagsDeliverTheSameText) {
    const std::string j = R"(["push_mail",{"status":0,"sequence_id":0,"text":"héllo"}])";
    // Of these flags 'P' makes the decoder inflate; 'N' and the unknown 'x' both hand on the rest
    // as it is.
    const std::vector<std::vector<uint8_t>> frames = {
        Flagged('P', Zlib(j)), Flagged('N', Bytes(j)), Flagged('x', Bytes(j)),
        Bytes("é" + j),  // the flag is one character, even a two-byte one
    };
    for (const auto& plain : frames) {
        auto message = DecodeReceivedFrame(Wire(plain), kKey, 1 << 20);
        ASSERT_TRUE(message.has_value());
        EXPECT_EQ(message->text, j);
        EXPECT_EQ(message->name, "push_mail");
        EXPECT_EQ(message->sequenceId, 0);
    }
    // A first element that is no text does not spoil the frame: the name stays empty and the
    // sequence id identifies the reply.
    auto reply = DecodeReceivedFrame(Wire(Flagged('N', Bytes(R"([7,{"sequence_id":5}])"))), kKey, 1 << 20);
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->sequenceId, 5);
    EXPECT_EQ(reply->name, "");
}

TEST(ReceivedFrameTest, BadFramesAreDroppedAndOnlyAnOversizedOneIsLogged) {
    // The cap applies to the inflated text: the oversized case carries 4096 'z' plus the JSON
    // around them, which exceeds 4096 bytes, though the run deflates to a small fraction of that.
    const size_t cap = 4096;
    auto truncated = Zlib(R"(["a",{"sequence_id":1}])");
    truncated.resize(truncated.size() / 2);
    struct Case {
        const char* what;
        std::vector<uint8_t> plain;
        bool logged;
    };
    const std::vector<Case> cases = {
        {"only a flag", Bytes("N"), false},
        {"not JSON", Bytes("N{not json"), false},
        {"not an array", Bytes(R"(N{"sequence_id":1})"), false},
        {"a one-element array", Bytes(R"(N["a"])"), false},
        {"truncated zlib", Flagged('P', truncated), false},
        {"P and junk", Bytes("P\x01\x02junk"), false},
        {"beyond the cap", Flagged('P', Zlib("[\"a\",{\"sequence_id\":1,\"pad\":\"" + std::string(cap, 'z') + "\"}]")),
         true},
        {"element 1 not an object", Bytes(R"(N["a",[1,2]])"), false},
        {"no sequence_id", Bytes(R"(N["a",{"status":0}])"), false},
        {"sequence_id a text", Bytes(R"(N["a",{"sequence_id":"5"}])"), false},
        {"sequence_id a fraction", Bytes(R"(N["a",{"sequence_id":1.5}])"), false},
        {"sequence_id beyond 64 bits", Bytes(R"(N["a",{"sequence_id":18446744073709551615}])"), false},
        {"invalid UTF-8", Bytes("N[\"a\xff\",{\"sequence_id\":1}]"), false},
        {"invalid UTF-8 inflated", Flagged('P', Zlib("[\"a\xc3\",{\"sequence_id\":1}]")), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // One capture per case, so the count below starts at zero and an error of one case cannot
        // be taken for the next one's.
        testsupport::LogCapture log;
        EXPECT_FALSE(DecodeReceivedFrame(Wire(c.plain), kKey, cap).has_value());
        EXPECT_EQ(log.Count(engine::LogLevel::Error), c.logged ? 1u : 0u);
    }
    // Neither an empty frame nor an empty key throws here, whereas Encryption throws on an empty
    // key.
    EXPECT_FALSE(DecodeReceivedFrame({}, kKey, cap).has_value());
    EXPECT_FALSE(DecodeReceivedFrame(Bytes("N[]"), "", cap).has_value());
}

TEST(TrafficLogTextTest, PiecesAreWholeCharacters) {
    const auto pieces = ConnectWebSocket::GetStrings(std::string(2500, 'a'), 1000);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].size(), 1000u);
    EXPECT_EQ(pieces[1].size(), 1000u);
    EXPECT_EQ(pieces[2].size(), 500u);
    // The limit counts characters, not bytes: "aé" is three bytes long and still one piece of two.
    EXPECT_EQ(ConnectWebSocket::GetStrings("aébcé", 2), (std::vector<std::string>{"aé", "bc", "é"}));
    EXPECT_TRUE(ConnectWebSocket::GetStrings("", 5).empty());
    EXPECT_THROW(ConnectWebSocket::GetStrings("a", 0), ArgumentOutOfRangeException);
}

TEST(TrafficLogTextTest, CredentialValuesAreMasked) {
    // A masked value becomes "***" in quotes even if it was a number, as 12345 shows. An escaped
    // quote does not end the value, the spaces around the colon stay, and a text that breaks off
    // inside the value is masked to its end.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"(["login",{"login_token":"s3cr3t","player_id":"p1"}])",
         R"(["login",{"login_token":"***","player_id":"p1"}])"},
        {R"({"token" : "a\"b", "auth_code":12345,"x":{"gpgs_server_auth_code":"q"}})",
         R"({"token" : "***", "auth_code":"***","x":{"gpgs_server_auth_code":"***"}})"},
        {R"({"fb_access_token":"f","server_auth_code":"s","apple_id_token":"a"})",
         R"({"fb_access_token":"***","server_auth_code":"***","apple_id_token":"***"})"},
        // Only keys: the same words as values, or keys that merely contain them, stay.
        {R"({"note":"token","tokens":"t","my_token":"m"})", R"({"note":"token","tokens":"t","my_token":"m"})"},
        {R"({"token":{"inner":"kept"}})", R"({"token":{"inner":"kept"}})"},
        {R"({"token":"unterminated)", R"({"token":"***")"},
        {R"({"token)", R"({"token)"},
    };
    for (const auto& [text, masked] : cases) EXPECT_EQ(MaskSecrets(text), masked) << text;
    EXPECT_TRUE(IsHeartbeatText(R"(["heart_beat",{"sequence_id":7}])"));
    EXPECT_FALSE(IsHeartbeatText(R"(["heart_beat_x",{}])"));
}

TEST(ConnectionSettingsTest, KeyMustBeThirtyFourLettersAndDigitsAndIsNeverEchoed) {
    ConnectionSettings::ResetStaticFields();
    EXPECT_EQ(ConnectWebSocket::Key(), "");
    ConnectionSettings::Set({kKey, true});
    EXPECT_EQ(ConnectWebSocket::Key(), kKey);
    EXPECT_TRUE(ConnectionSettings::Current().UseTls);
    // Each entry breaks a rule: no characters, 33, 35, then 34 with a hyphen, and 32 characters
    // plus the two bytes of é, which has the right byte count and fails for not being ASCII.
    const std::vector<std::string> bad = {"", kKey.substr(1), kKey + "a", kKey.substr(1) + "-", kKey.substr(2) + "é"};
    for (const auto& key : bad) {
        try {
            ConnectionSettings::Set({key});
            ADD_FAILURE() << "accepted " << key;
        } catch (const ArgumentException& e) {
            // The whole message is compared, so a text that quoted the refused key would fail
            // here.
            EXPECT_STREQ(e.what(), "The scrambling key must be 34 ASCII letters and digits.");
            EXPECT_EQ(e.ParamName, "settings");
        }
        EXPECT_EQ(ConnectWebSocket::Key(), kKey);  // the setting in force stays
    }
    // The settings are static; left in place they would reach the tests that run after this one in
    // the same process.
    ConnectionSettings::ResetStaticFields();
}

TEST(WebSocketUrlTest, Ipv6InBracketsOtherwiseTheAddressAsConfigured) {
    EXPECT_EQ(ConnectWebSocket::WebSocketUrl("::1", 65080, false), "ws://[::1]:65080/game");
    EXPECT_EQ(ConnectWebSocket::WebSocketUrl("127.0.0.1", 65081, false), "ws://127.0.0.1:65081/game");
    EXPECT_EQ(ConnectWebSocket::WebSocketUrl("::1", 443, true), "wss://[::1]:443/game");
    // A label longer than 63 characters cannot be resolved (the resolver refuses it before any query).
    const std::string unresolvable = std::string(70, 'q') + ".example";
    // When the name cannot be resolved, the URL carries it as configured instead of failing.
    EXPECT_EQ(ConnectWebSocket::WebSocketUrl(unresolvable, 7, false), "ws://" + unresolvable + ":7/game");
}

}  // namespace
