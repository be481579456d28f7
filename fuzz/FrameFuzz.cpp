// Any received frame: the input is the unscrambled frame (flag and JSON text, or "P" and a zlib stream),
// scrambled here and taken through the whole receive path. The frame is dropped or decoded to an array
// whose text is valid UTF-8; the traffic log's masking and cutting take any text. Anything else, a crash,
// an exception or a sanitizer report, is a fault.
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "base/Utf8.h"
#include "net/connection/ConnectWebSocket.h"
#include "net/connection/MessageFraming.h"
#include "platform/engine/Log.h"
#include "testsupport/GameServer.h"

namespace {

// Small, so that a seed can inflate beyond it.
constexpr size_t kCap = 64 * 1024;

void CheckLogText(std::string_view text) {
    const std::string masked = MaskSecrets(text);
    std::string joined;
    for (const auto& piece : ConnectWebSocket::GetStrings(masked, ConnectWebSocket::LogMaxNumber)) joined += piece;
    if (joined != masked) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    const std::string_view key = testsupport::GameServer::TestKey;
    std::vector<uint8_t> plain(data, data + size);
    std::vector<uint8_t> wire;
    if (size) {
        wire = *ConnectWebSocket::Encryption(plain, key);
        if (*ConnectWebSocket::Encryption(wire, key) != plain) std::abort();  // its own inverse
    }

    auto message = DecodeReceivedFrame(wire, key, kCap);
    if (message) {
        if (!base::IsValidUtf8(message->text) || message->text.size() > kCap) std::abort();
        const auto parsed = nlohmann::json::parse(message->text, nullptr, false);
        if (!parsed.is_array() || parsed.size() < 2 || !parsed[1].contains("sequence_id")) std::abort();
        CheckLogText(message->text);
    }
    CheckLogText(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
