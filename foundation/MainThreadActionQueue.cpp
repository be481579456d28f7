#include "foundation/MainThreadActionQueue.h"

#include <exception>
#include <stdexcept>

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
        // A failing action ends the drain: its error goes on to the frame loop (which logs it), the lock is
        // released, and the pairs behind it stay queued for the next frame, in order. An error of no standard
        // type is passed on as one, so the frame loop can report it.
        try {
            action(data);
        } catch (const std::exception&) {
            throw;
        } catch (...) {
            throw std::runtime_error("Main-thread action failed: unknown error");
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
