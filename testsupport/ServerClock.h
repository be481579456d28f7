#pragma once
// The game server's clock in seconds, which the login hands out as the server time: fixed at one instant (the
// tests, whose clients run on manual clocks), or set to an instant and running on in real time from there (the
// development server, whose world's time a run may set), or set to an instant and following a client's clock
// from there (the development server of an exploration, whose time moves with the client's frames).

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

namespace testsupport {

class ServerClock {
public:
    static ServerClock Fixed(int64_t seconds) { return ServerClock(seconds, false, {}); }
    static ServerClock RunningFrom(int64_t seconds) { return ServerClock(seconds, true, {}); }
    // The start plus the milliseconds the function reads (the client's clock since its start; whole seconds
    // count).
    static ServerClock Following(int64_t seconds, std::function<int64_t()> elapsedMilliseconds) {
        return ServerClock(seconds, true, std::move(elapsedMilliseconds));
    }

    // The instant the clock was set to: the players' clock of the answers that keep one time.
    int64_t Start() const { return start_; }
    // The time now: the start, plus the seconds since it was set (real ones, or the followed clock's) when the
    // clock runs.
    int64_t Now() const;

    // A UTC time as "YYYY-MM-DDTHH:MM:SS" or as unix seconds (digits only); none for anything else, an
    // impossible date included.
    static std::optional<int64_t> Parse(std::string_view text);

private:
    ServerClock(int64_t seconds, bool running, std::function<int64_t()> elapsedMilliseconds);

    int64_t start_;
    bool running_;
    std::function<int64_t()> elapsedMilliseconds_;
    std::chrono::steady_clock::time_point setAt_;
};

}  // namespace testsupport
