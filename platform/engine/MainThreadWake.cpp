#include "platform/engine/MainThreadWake.h"

#include <mutex>

namespace engine {

namespace {

std::mutex& WakerMutex() {
    static std::mutex m;
    return m;
}

MainThreadWaker& Waker() {
    static MainThreadWaker waker;
    return waker;
}

}  // namespace

MainThreadWaker SetMainThreadWaker(MainThreadWaker waker) {
    std::lock_guard lock(WakerMutex());
    MainThreadWaker previous = std::move(Waker());
    Waker() = std::move(waker);
    return previous;
}

void WakeMainThread() {
    // Called under the lock, so a waker being replaced (its owner going away) never runs afterwards.
    std::lock_guard lock(WakerMutex());
    if (Waker()) Waker()();
}

}  // namespace engine
