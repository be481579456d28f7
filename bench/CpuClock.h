#pragma once
// The calling thread's CPU time, for the ratio counters: on a machine shared with other work, time the thread
// spent waiting for a core would otherwise land in whichever side of a ratio it happened to interrupt.

#include <chrono>
#include <ctime>

namespace bench {

struct CpuClock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<CpuClock>;
    static constexpr bool is_steady = true;

    static time_point now() noexcept {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return time_point(duration(static_cast<rep>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec));
    }
};

// The share a over b, 0 when b is empty.
template <class D>
double Ratio(D a, D b) {
    return b.count() > 0 ? static_cast<double>(a.count()) / static_cast<double>(b.count()) : 0;
}

}  // namespace bench
