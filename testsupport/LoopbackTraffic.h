#pragma once
// What the shared waits know of the loopback traffic in this process.

#include <chrono>
#include <cstddef>

namespace testsupport {

// The loopback servers running now. While one runs, a wait for something it brings is bounded by real time,
// not by frames: a busy machine can delay its thread past any number of frames.
size_t RunningLoopbackServers();

// The bound of every wait on the loopback server's traffic: generous, so that only a hang reaches it.
inline constexpr std::chrono::seconds kLoopbackHangBound{60};

}  // namespace testsupport
