#pragma once
// What the fuzz targets of the client's server input share: the sample's design tables and the production
// registration list, loaded once per process as the client loads them at start-up, and a player state logged in
// from the development server's login reply for a new player.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

class AbstractCommand;
class UserData;

namespace fuzz {

// The server clock of the fuzzed player: its login reply's time and its update time.
inline constexpr int64_t kServerTime = 1767225600;  // 2026-01-01T00:00:00Z

// Loads the compiled sample tables and runs the registration list, once; the log goes nowhere from then on, so
// the error lines a malformed input is meant to raise cost nothing.
void LoadClientOnce();

// The development server's login reply (element 1) for a new player at kServerTime.
const nlohmann::ordered_json& NewPlayerLoginReply();

// A new player logged in from that reply as the login does, made the holder's current player.
std::shared_ptr<UserData> LogIn();

// A command the client sends and the server answers: its wire name and how it is built on a player.
struct SentCommand {
    std::string name;
    std::function<std::shared_ptr<AbstractCommand>(const std::shared_ptr<UserData>&)> build;
};
// Every sent command the factory builds from a request (with the sample's own ids where the sample has the thing
// a request names, so that the command passes its local check), then the plain queries, which only screens
// build. The catalogue must be loaded.
const std::vector<SentCommand>& SentCommands();

// Splits an input into its first line and the rest.
struct NamedInput {
    std::string_view name;
    std::string_view text;
};
NamedInput SplitFirstLine(const uint8_t* data, size_t size);

// Aborts with the message: the fuzzer keeps the input that led here.
[[noreturn]] void Fail(const std::string& message);

}  // namespace fuzz
