/*
 * Turns received frames into checked messages, request text into frames, and traffic text into a
 * form fit for the log. Decoding runs in a fixed order: unscramble, strip the flag or inflate,
 * check the UTF-8, then parse, and the first step that fails drops the frame. Masking shares none
 * of this: it scans raw characters with the small helpers below, so it also copes with text that
 * would not parse.
 */
#include "net/connection/MessageFraming.h"

#include <array>
#include <exception>
#include <nlohmann/json.hpp>

#include "base/Utf8.h"
#include "foundation/Utility.h"
#include "net/connection/ConnectWebSocket.h"
#include "platform/engine/Log.h"

namespace {

// The credential keys of the login, re-login and account commands.
constexpr std::array<std::string_view, 7> kSecretKeys = {
    "login_token",    "fb_access_token", "gpgs_server_auth_code", "server_auth_code", "token",
    "apple_id_token", "auth_code",
};

bool IsSecretKey(std::string_view key) {
    for (auto secret : kSecretKeys)
        if (key == secret) return true;
    return false;
}

// The index just past the JSON string that opens at `open` (a quote), or npos when it is not closed.
size_t StringEnd(std::string_view text, size_t open) {
    // A backslash skips the character after it, so an escaped quote does not close the string. A
    // backslash at the very end steps past the text and gives npos.
    for (size_t i = open + 1; i < text.size(); ++i) {
        if (text[i] == '\\')
            ++i;
        else if (text[i] == '"')
            return i + 1;
    }
    return std::string_view::npos;
}

size_t SkipSpace(std::string_view text, size_t i) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
    return i;
}

// The end of a bare value (number, true, false, null) at i.
size_t ScalarEnd(std::string_view text, size_t i) {
    // Stops on the delimiter without consuming it, so the comma or bracket after a masked value is
    // still copied.
    while (i < text.size() && text[i] != ',' && text[i] != '}' && text[i] != ']' && text[i] != ' ' && text[i] != '\t' &&
           text[i] != '\n' && text[i] != '\r')
        ++i;
    return i;
}

}  // namespace

std::optional<ReceivedMessage> DecodeReceivedFrame(std::vector<uint8_t> bytes, std::string_view key,
                                                   size_t maxInflatedBytes) {
    if (bytes.empty() || key.empty()) return std::nullopt;
    auto plain = ConnectWebSocket::Encryption(std::move(bytes), key);
    if (!plain) return std::nullopt;

    ReceivedMessage out;
    if ((*plain)[0] == 'P') {
        std::vector<uint8_t> stream(plain->begin() + 1, plain->end());
        try {
            auto inflated = Foundation::Utility::DeCompressBytes(stream, maxInflatedBytes);
            out.text.assign(inflated.begin(), inflated.end());
        } catch (const Foundation::ZlibSizeLimitException&) {
            engine::Log::Error("WebSocket message dropped: it inflates beyond " + std::to_string(maxInflatedBytes) +
                               " bytes");
            return std::nullopt;
        } catch (const Foundation::ZlibException&) {
            return std::nullopt;
        }
        if (!base::IsValidUtf8(out.text)) return std::nullopt;
    } else {
        std::string_view text(reinterpret_cast<const char*>(plain->data()), plain->size());
        // Checked with the flag still in place, because the flag's length in bytes is measured
        // next: a two-byte flag such as é must be skipped whole.
        if (!base::IsValidUtf8(text)) return std::nullopt;
        // The flag is one character, whatever it is.
        out.text.assign(text.substr(base::Utf8SequenceLength(text, 0)));
    }

    // With exceptions off, malformed text yields a discarded value, for which is_array() is false,
    // so the next test rejects it.
    const auto parsed = nlohmann::json::parse(out.text, nullptr, /*allow_exceptions=*/false);
    if (!parsed.is_array() || parsed.size() < 2 || !parsed[1].is_object()) return std::nullopt;
    const auto id = parsed[1].find("sequence_id");
    if (id == parsed[1].end()) return std::nullopt;
    // The parser stores non-negative integers as unsigned, and is_number_integer() is true for
    // those too. So -1 is taken here, 12 goes to the range check below, and 9223372036854775808 or
    // 5.0 drops the frame.
    if (id->is_number_integer() && !id->is_number_unsigned()) {
        out.sequenceId = id->get<int64_t>();
    } else if (id->is_number_unsigned() && id->get<uint64_t>() <= static_cast<uint64_t>(INT64_MAX)) {
        out.sequenceId = static_cast<int64_t>(id->get<uint64_t>());
    } else {
        return std::nullopt;
    }
    // A first element that is not a string leaves the name empty but does not drop the message.
    if (parsed[0].is_string()) out.name = parsed[0].get<std::string>();
    return out;
}

std::vector<uint8_t> EncodeRequestFrame(std::string_view text, std::string_view key) {
    // The same call as in decoding. When it gives no result the caller gets an empty frame.
    auto scrambled = ConnectWebSocket::Encryption(std::vector<uint8_t>(text.begin(), text.end()), key);
    return scrambled ? std::move(*scrambled) : std::vector<uint8_t>{};
}

std::string MaskSecrets(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '"') {
            out += text[i++];
            continue;
        }
        const size_t end = StringEnd(text, i);
        if (end == std::string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        out.append(text.substr(i, end - i));
        // `end` lies just past the closing quote, so both quotes come off: in {"token":1} i is 1
        // and end is 8, which leaves 5 characters from index 2.
        const std::string_view token = text.substr(i + 1, end - i - 2);
        i = end;
        size_t colon = SkipSpace(text, i);
        if (colon >= text.size() || text[colon] != ':' || !IsSecretKey(token)) continue;
        size_t value = SkipSpace(text, colon + 1);
        // Objects and arrays are not replaced as a whole. The scan goes on inside them, so a
        // credential key nested there is still masked.
        if (value >= text.size() || text[value] == '{' || text[value] == '[') continue;
        size_t valueEnd = text[value] == '"' ? StringEnd(text, value) : ScalarEnd(text, value);
        // A value cut off before its closing quote is masked to the end of the text.
        if (valueEnd == std::string_view::npos) valueEnd = text.size();
        // The colon and spacing are kept, and bare values get the quoted mask too: "token": 12
        // becomes "token": "***".
        out.append(text.substr(i, value - i));
        out += "\"***\"";
        i = valueEnd;
    }
    return out;
}

// Matches compact JSON only, with no space after the bracket. The closing quote in the prefix
// keeps longer names that start the same way from matching.
bool IsHeartbeatText(std::string_view text) { return text.starts_with("[\"heart_beat\""); }
