#pragma once
// The only place the device clock is read. Game code takes time from the server clock; the engine takes
// real time and wall time from an IClock, which tests replace with a ManualClock.

#include <chrono>
#include <cstdint>

namespace engine {

class IClock {
public:
    virtual ~IClock() = default;
    // Seconds of real time since the clock started (monotonic).
    virtual double RealtimeSeconds() const = 0;
    // Wall time, Unix milliseconds (UTC).
    virtual int64_t UnixMillis() const = 0;
    // The device's offset from UTC in seconds.
    virtual int32_t UtcOffsetSeconds() const = 0;
};

class SteadyClock final : public IClock {
public:
    SteadyClock();
    double RealtimeSeconds() const override;
    int64_t UnixMillis() const override;
    int32_t UtcOffsetSeconds() const override;

private:
    std::chrono::steady_clock::time_point start_;
};

// A clock that moves only when told to.
class ManualClock final : public IClock {
public:
    explicit ManualClock(int64_t unixMillis = 1767225600000 /* 2026-01-01T00:00:00Z */, int32_t utcOffset = 0)
        : unixMillis_(unixMillis), utcOffset_(utcOffset) {}
    double RealtimeSeconds() const override { return realtime_; }
    int64_t UnixMillis() const override { return unixMillis_; }
    int32_t UtcOffsetSeconds() const override { return utcOffset_; }

    // Moves real time and wall time forward together.
    void Advance(double seconds) {
        realtime_ += seconds;
        unixMillis_ += static_cast<int64_t>(seconds * 1000.0);
    }
    void SetUnixMillis(int64_t millis) { unixMillis_ = millis; }
    void SetUtcOffsetSeconds(int32_t offset) { utcOffset_ = offset; }

private:
    double realtime_ = 0.0;
    int64_t unixMillis_;
    int32_t utcOffset_;
};

}  // namespace engine
