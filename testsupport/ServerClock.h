#pragma once
// The game server's clock in seconds, which the login hands out as the server time: fixed at one instant (the
// tests, whose clients run on manual clocks), or set to an instant and running on in real time from there (the
// development server, whose world's time a run may set), at real time's pace or a whole multiple of it (an
// exploration whose client's frames run faster than real time).

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

namespace testsupport {

class ServerClock {
public:
    static ServerClock Fixed(int64_t seconds) { return ServerClock(seconds, false, 1); }
    static ServerClock RunningFrom(int64_t seconds, int rate = 1) { return ServerClock(seconds, true, rate); }

    // The instant the clock was set to: the players' clock of the answers that keep one time.
    int64_t Start() const { return start_; }
    // The time now: the start, plus the real seconds since it was set (times the rate) when the clock runs.
    int64_t Now() const;

    // A UTC time as "YYYY-MM-DDTHH:MM:SS" or as unix seconds (digits only); none for anything else, an
    // impossible date included.
    static std::optional<int64_t> Parse(std::string_view text);

private:
    ServerClock(int64_t seconds, bool running, int rate);

    int64_t start_;
    bool running_;
    int rate_;
    std::chrono::steady_clock::time_point setAt_;
};

}  // namespace testsupport
