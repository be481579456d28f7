#include "foundation/MainThreadActionQueue.h"

#include <exception>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/MainThreadWake.h"

void MainThreadActionQueue::Push(Action action, std::any data) {
    {
        std::lock_guard lock(sign_);
        list_.emplace_back(std::move(action), std::move(data));
    }
    engine::WakeMainThread();
}

size_t MainThreadActionQueue::Drain(const std::function<bool()>& stop) {
    std::lock_guard lock(sign_);
    size_t taken = 0;
    while (!list_.empty()) {
        if (stop && stop()) break;
        auto [action, data] = std::move(list_.front());
        list_.pop_front();
        ++taken;
        if (!action) continue;
        // One failing action must not drop the rest of the frame's work.
        try {
            action(data);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Main-thread action failed: ") + e.what());
        } catch (...) {
            engine::Log::Error("Main-thread action failed: unknown error");
        }
    }
    return taken;
}

void MainThreadActionQueue::Clear() {
    std::lock_guard lock(sign_);
    list_.clear();
}

size_t MainThreadActionQueue::Count() const {
    std::lock_guard lock(sign_);
    return list_.size();
}
