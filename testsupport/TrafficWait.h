#pragma once
// A wait between the frames of a run on the manual clock that keeps up with the loopback server's traffic.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>

#include "platform/engine/Engine.h"
#include "platform/engine/MainThreadWake.h"
#include "platform/engine/Web.h"
#include "testsupport/GameServer.h"
#include "testsupport/WireWait.h"

namespace testsupport {

// Between the frames of a run on the manual clock: returns as soon as a socket event or a web result has been
// handed to the main thread since the last frame, else after a short slice, so the loopback traffic keeps up
// with the frames without pacing them in real time. Given the game server, it first holds the frame while a
// message to or from it is on its way (as WireWait does), so a busy machine that holds the server's thread
// back does not let the manual clock run past the client's reply time limits.
class TrafficWait {
public:
    TrafficWait() = default;
    // `onClientThread` runs while a message is waited for: answers the server's thread asks of the client's.
    explicit TrafficWait(GameServer& server, std::function<void()> onClientThread = {}) {
        inFlight_.emplace(server, std::move(onClientThread), WireWait::StallLimit);
    }
    ~TrafficWait() {
        if (attached_) engine::SetMainThreadWaker(std::move(previous_));
    }
    void operator()(engine::Engine& engine) {
        if (inFlight_) (*inFlight_)(engine);
        if (!attached_) {
            attached_ = true;
            engine.GetWeb().SetArrivalNotifier([this] { Notify(); });
            previous_ = engine::SetMainThreadWaker([this] { Notify(); });
        }
        std::unique_lock lock(mutex_);
        signal_.wait_for(lock, std::chrono::milliseconds(5), [this] { return signals_ != seen_; });
        seen_ = signals_;
    }

private:
    void Notify() {
        {
            std::lock_guard lock(mutex_);
            ++signals_;
        }
        signal_.notify_all();
    }
    std::mutex mutex_;
    std::condition_variable signal_;
    uint64_t signals_ = 0, seen_ = 0;
    bool attached_ = false;
    engine::MainThreadWaker previous_;
    std::optional<WireWait> inFlight_;
};

}  // namespace testsupport
