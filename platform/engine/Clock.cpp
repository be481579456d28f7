/*
 * Measures real time on the monotonic clock from construction and wall time on the system clock,
 * so resetting the device's time moves only the latter.
 */
#include "platform/engine/Clock.h"

#include <ctime>

namespace engine {

SteadyClock::SteadyClock() : start_(std::chrono::steady_clock::now()) {}

double SteadyClock::RealtimeSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

int64_t SteadyClock::UnixMillis() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int32_t SteadyClock::UtcOffsetSeconds() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Positive east of UTC: two hours ahead gives 7200.
    return static_cast<int32_t>(local.tm_gmtoff);
}

}  // namespace engine
