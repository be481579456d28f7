#pragma once
// A locked first-in-first-out list of (action, data) pairs that any thread appends to and the main thread
// drains. The drain holds the lock throughout, so a push from another thread waits for the drain to end and
// its pair runs at the next drain; the lock is re-entrant, so an action that pushes (on the main thread)
// appends behind the pairs already waiting, and its pair runs in the same drain. An action that throws ends
// the drain: the error reaches the caller and the pairs behind it wait for the next drain.

#include <any>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <utility>

class MainThreadActionQueue {
public:
    using Action = std::function<void(const std::any&)>;

    // Any thread. An empty action is consumed without effect. Wakes a main loop that waits between frames.
    void Push(Action action, std::any data = {});
    // Main thread. Runs pairs, oldest first, until the list is empty or `stop` answers true (it is asked
    // before each pair). Returns how many pairs were taken; a throwing action's error propagates, that pair
    // already removed.
    size_t Drain(const std::function<bool()>& stop = {});
    // Drops every waiting pair.
    void Clear();
    size_t Count() const;

private:
    mutable std::recursive_mutex sign_;
    std::deque<std::pair<Action, std::any>> list_;
};
