// Arbitrary pushes from the server: the input is the push's text, [name, object] as the server sends it (a first
// line that names no push the client hears picks one of them by its bytes, and the rest of the input is that
// push's object). The push listener's player handler builds and runs the automatic command on a new player
// logged in from the sample's login reply. A push that is refused or fails is dropped whole: the player's state
// is then as it was before it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fuzz/client/FuzzClient.h"
#include "net/CommandCatalogue.h"
#include "net/ServerPushMessageListener.h"
#include "platform/engine/Log.h"
#include "player/UserData.h"

namespace {

using Json = nlohmann::ordered_json;

// The pushes of the player's family that the catalogue knows.
const std::vector<std::string>& PushNames() {
    static const std::vector<std::string> names = ServerPushMessageListener::PushableNames(CommandFamily::Player);
    return names;
}

// The message the input stands for: the whole input when its first line is not a push name, else that name
// with the rest as its object.
std::string Message(const uint8_t* data, size_t size) {
    const fuzz::NamedInput input = fuzz::SplitFirstLine(data, size);
    const auto& names = PushNames();
    for (const std::string& name : names)
        if (input.name == name) return "[\"" + name + "\"," + std::string(input.text) + "]";
    const std::string_view whole(reinterpret_cast<const char*>(data), size);
    if (!whole.empty() && whole.front() == '[') return std::string(whole);
    const std::string& name = names[std::hash<std::string_view>{}(input.name) % names.size()];
    return "[\"" + name + "\"," + std::string(input.text) + "]";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::LoadClientOnce();
    if (PushNames().empty()) fuzz::Fail("the catalogue holds no player push");
    const std::shared_ptr<UserData> user = fuzz::LogIn();
    const std::string message = Message(data, size);
    const std::string before = user->ToString();

    // A push that is dropped logs one error line; one that is applied logs none of its own.
    bool dropped = false;
    const engine::Log::Sink quiet = engine::Log::SetSink([&](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error && text.starts_with("ServerPushMessageListener:")) dropped = true;
    });
    ServerPushMessageListener listener;
    listener.OnUserPush(message);
    engine::Log::SetSink(quiet);
    if (dropped && user->ToString() != before) fuzz::Fail("a dropped push changed the player's state: " + message);
    return 0;
}
