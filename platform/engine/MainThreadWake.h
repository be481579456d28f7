#pragma once
// Wakes a main loop that blocks between frames: code that hands work to the main thread from another thread
// calls WakeMainThread after the hand-over, so the loop steps again at once instead of at its next tick.
// Thread-safe.

#include <functional>

namespace engine {

using MainThreadWaker = std::function<void()>;

// Installs the waker (null: none) and returns the previous one.
MainThreadWaker SetMainThreadWaker(MainThreadWaker waker);
// Calls the installed waker, if any.
void WakeMainThread();

}  // namespace engine
