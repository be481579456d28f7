#pragma once
// Lets a test wait, without sleeping, for something another thread does: the other thread calls Notify
// after changing shared state, the test waits until its predicate holds or a generous timeout passes.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace testsupport {

class ThreadSignal {
public:
    // Runs the change under the signal's lock, then wakes the waiters.
    void Notify(const std::function<void()>& change = {}) {
        {
            std::lock_guard lock(mutex_);
            if (change) change();
        }
        cv_.notify_all();
    }

    // True when the predicate held before the timeout. The predicate runs under the lock.
    bool WaitFor(const std::function<bool()>& predicate, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        std::unique_lock lock(mutex_);
        return cv_.wait_for(lock, timeout, predicate);
    }

    // Runs a read of shared state under the lock.
    template <typename F>
    auto Locked(F&& read) {
        std::lock_guard lock(mutex_);
        return read();
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
};

}  // namespace testsupport
