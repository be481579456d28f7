#pragma once
// A multicast event whose Add and Remove are safe from any thread: the handler list is an immutable snapshot
// replaced by a compare-and-exchange loop. Invoke calls the snapshot taken when it starts, in the order the
// handlers were added.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/Event.h"

template <typename... Args>
class ConcurrentEvent {
public:
    using Handler = std::function<void(Args...)>;

    ConcurrentEvent() : list_(std::make_shared<const List>()) {}
    ConcurrentEvent(const ConcurrentEvent&) = delete;
    ConcurrentEvent& operator=(const ConcurrentEvent&) = delete;

    EventToken Add(Handler handler) {
        const EventToken token = next_.fetch_add(1, std::memory_order_relaxed);
        auto entry = std::make_shared<const Handler>(std::move(handler));
        Update([&](List& list) {
            list.push_back({token, entry});
            return true;
        });
        return token;
    }

    // False when the token is not (or no longer) registered.
    bool Remove(EventToken token) {
        return Update(
            [&](List& list) { return std::erase_if(list, [token](const Entry& e) { return e.token == token; }) > 0; });
    }

    void Clear() {
        Update([](List& list) {
            list.clear();
            return true;
        });
    }

    size_t Count() const { return list_.load()->size(); }

    void Invoke(Args... args) const {
        std::shared_ptr<const List> snapshot = list_.load();
        for (const Entry& e : *snapshot) (*e.handler)(args...);
    }

private:
    struct Entry {
        EventToken token;
        std::shared_ptr<const Handler> handler;
    };
    using List = std::vector<Entry>;

    // Applies an edit to a copy of the current list and publishes it, retrying when another thread won.
    template <typename Edit>
    bool Update(Edit edit) {
        std::shared_ptr<const List> current = list_.load();
        while (true) {
            auto copy = std::make_shared<List>(*current);
            if (!edit(*copy)) return false;
            std::shared_ptr<const List> replacement = std::move(copy);
            if (list_.compare_exchange_weak(current, replacement)) return true;
        }
    }

    std::atomic<std::shared_ptr<const List>> list_;
    std::atomic<EventToken> next_{1};
};
