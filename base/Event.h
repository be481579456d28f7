#pragma once
// Multicast event: handlers run in the order they were added; Invoke is safe against handlers that add or
// remove handlers (added ones run from the next Invoke, removed ones that have not run yet do not run).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

using EventToken = uint64_t;

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

private:
    struct Entry {
        EventToken token;
        Handler handler;  // empty once removed
    };
    struct State {
        std::vector<Entry> entries;
        EventToken next = 1;
        size_t live = 0;
        int depth = 0;

        EventToken Add(Handler handler) {
            EventToken token = next++;
            entries.push_back({token, std::move(handler)});
            ++live;
            return token;
        }
        bool Remove(EventToken token) {
            for (size_t i = 0; i < entries.size(); ++i) {
                if (entries[i].token == token && entries[i].handler) {
                    entries[i].handler = nullptr;
                    --live;
                    if (depth == 0) entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
                    return true;
                }
            }
            return false;
        }
        void Clear() {
            for (auto& e : entries) e.handler = nullptr;
            live = 0;
            if (depth == 0) entries.clear();
        }
        void Compact() {
            std::erase_if(entries, [](const Entry& e) { return !e.handler; });
        }
    };

public:
    // Removes its handler when it goes out of scope; safe if the event is gone first.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        Subscription(Subscription&& other) noexcept { *this = std::move(other); }
        Subscription& operator=(Subscription&& other) noexcept {
            if (this != &other) {
                Reset();
                state_ = std::move(other.state_);
                token_ = std::exchange(other.token_, 0);
            }
            return *this;
        }
        ~Subscription() { Reset(); }
        void Reset() {
            if (auto state = state_.lock()) state->Remove(token_);
            state_.reset();
            token_ = 0;
        }
        bool Active() const { return !state_.expired() && token_ != 0; }

    private:
        friend class Event;
        Subscription(std::weak_ptr<State> state, EventToken token) : state_(std::move(state)), token_(token) {}
        std::weak_ptr<State> state_;
        EventToken token_ = 0;
    };

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    EventToken Add(Handler handler) { return state_->Add(std::move(handler)); }
    // Returns false when the token is unknown (already removed, or never added here).
    bool Remove(EventToken token) { return state_->Remove(token); }
    [[nodiscard]] Subscription Subscribe(Handler handler) {
        return Subscription(state_, state_->Add(std::move(handler)));
    }
    void Clear() { state_->Clear(); }
    size_t Count() const { return state_->live; }
    bool Empty() const { return state_->live == 0; }

    void Invoke(Args... args) const {
        // Hold the state so a handler that destroys the event's owner does not pull it away mid-call.
        std::shared_ptr<State> state = state_;
        const size_t end = state->entries.size();
        ++state->depth;
        struct DepthGuard {
            State& s;
            ~DepthGuard() {
                if (--s.depth == 0) s.Compact();
            }
        } guard{*state};
        for (size_t i = 0; i < end && i < state->entries.size(); ++i) {
            if (!state->entries[i].handler) continue;
            Handler handler = state->entries[i].handler;  // the entry may be removed while it runs
            handler(args...);
        }
    }

private:
    std::shared_ptr<State> state_;
};
